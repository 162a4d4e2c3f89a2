// The planner view driven as a person would (typing, Tab, the unit switch,
// a dropped file, aim, downloads, the link, the copy), every figure it shows
// and every file it saves checked against the batch commands for the same
// inputs, and the view checked by axe for accessibility.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { dropFile } from "./page_driver.mjs";
import { readPngRgb } from "./png_rgb.mjs";

const require = createRequire(import.meta.url);
const kAxeScript = require.resolve("axe-core/axe.min.js");

const kAnswers = ["radio_horizon", "lower_point", "major_lobe", "upper_point", "lobe_to_horizon"];
const kNotDown = "not before the radio horizon";
// The number each answer takes from the text calc writes.
const kTextLines = {
  radio_horizon: /^Radio Horizon:\s*(\S+)/m,
  lower_point: /^Lower half power point hits\s*(\S+)/m,
  major_lobe: /^Major lobe hits\s*(\S+)/m,
  upper_point: /^Upper half power point hits\s*(\S+)/m,
  lobe_to_horizon: /^Angle of major lobe to horizon\s*(\S+)/m,
};

export async function checkPlanner({ browser, url, pageDir, zentabBinary, dataDir, openedPattern, check, pageErrors }) {
  const scratch = mkdtempSync(join(tmpdir(), "zentab-planner-"));
  try {
    await drive({ browser, url, pageDir, zentabBinary, dataDir, openedPattern, check, pageErrors, scratch });
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

async function drive({ browser, url, pageDir, zentabBinary, dataDir, openedPattern, check, pageErrors, scratch }) {
  const zentab = (args) => {
    const run = spawnSync(zentabBinary, args, { cwd: dataDir, encoding: "utf8", timeout: 30000 });
    return { status: run.status, out: run.stdout, err: run.stderr };
  };

  const page = await browser.newPage();
  page.on("pageerror", (error) => pageErrors.push(error.message));
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url);
  const answered = await page.waitForFunction(
    () => performance.getEntriesByName("planner-first-answer").length > 0, { timeout: 20000 }).then(() => true, () => false);
  check("the planner is the page's first view and answers without a button", answered ? null : "no answer");
  if (!answered) return;
  // From here on the page may fetch nothing: its downloads are its own blobs.
  const requests = [];
  page.on("request", (request) => {
    if (!/^(blob|data):/.test(request.url())) requests.push(request.url());
  });

  const form = () => page.evaluate(() => {
    const value = (id) => document.getElementById(id).value;
    return {
      haat: value("haat"), beamwidth: value("beamwidth"), tilt: value("tilt"), rx_height: value("rx_height"),
      distance: value("distance"), pattern: value("pattern"),
      units: document.querySelector('input[name="units"]:checked').value,
      ray: document.querySelector('input[name="ray"]:checked').value,
    };
  });
  const shown = () => page.evaluate((names) => Object.fromEntries(names.map((name) =>
    [name, document.getElementById("answer-" + name).textContent])), kAnswers);

  // calc's options for what the form holds; the pattern only when asked, since
  // the typed beamwidth and tilt win over the pattern's.
  const calcArguments = (values, format, { withPattern = false } = {}) => [
    "calc", "--haat", values.haat, "--beamwidth", values.beamwidth, "--tilt", values.tilt,
    "--units", values.units, ...(Number(values.rx_height) !== 0 ? ["--rx-height", values.rx_height] : []),
    ...(withPattern && values.pattern ? ["--pattern", values.pattern] : []), "--format", format];

  // The figures the page shows against calc's text and JSON for the same inputs.
  async function checkFigures(name) {
    const values = await form();
    const text = zentab(calcArguments(values, "text"));
    const json = zentab(calcArguments(values, "json"));
    if (text.status !== 0 || json.status !== 0) {
      check(`${name}: calc takes the same inputs`, `calc ended with ${text.status}: ${text.err}`);
      return null;
    }
    const record = JSON.parse(json.out);
    const unit = values.units === "metric" ? "km" : "mi";
    const expected = {};
    for (const answer of kAnswers) {
      const line = kTextLines[answer].exec(text.out);
      if (answer === "lobe_to_horizon") {
        expected[answer] = (line ? line[1] : record.lobe_to_horizon_deg.toFixed(2)) + "\u00b0";
      } else {
        expected[answer] = line ? `${line[1]} ${unit}` : kNotDown;
      }
    }
    const actual = await shown();
    const wrong = kAnswers.filter((answer) => actual[answer] !== expected[answer])
      .map((answer) => `${answer}: page "${actual[answer]}", calc "${expected[answer]}"`);
    check(`${name}: every answer equals calc's`, wrong.length === 0 ? null : wrong.join("; "));
    return actual;
  }

  const replaceField = async (id, text) => {
    await page.click(`#${id}`, { clickCount: 3 });
    await page.keyboard.type(text);
  };

  await checkFigures("the first answers");

  // Typing and Tab: focus moving into a field selects its text, so typing replaces it.
  await replaceField("haat", "1500");
  await checkFigures("HAAT typed");
  await page.keyboard.press("Tab");
  await page.keyboard.type("8");
  await page.keyboard.press("Tab");
  await page.keyboard.type("-7.5");
  const afterTab = await form();
  check("Tab moves from HAAT to beamwidth to beamtilt",
    afterTab.beamwidth === "8" && afterTab.tilt === "-7.5" ? null : JSON.stringify(afterTab));
  const goodFigures = await checkFigures("beamwidth and tilt typed after Tab");

  // A receiver above the antenna: refused at its field as calc refuses it.
  await replaceField("rx_height", "2000");
  const tooHigh = await page.$eval("#rx_height-error", (element) => element.textContent);
  const rxRefusal = zentab(calcArguments(await form(), "text"));
  check("a receiver above the antenna is refused at its field with calc's reason",
    rxRefusal.status === 2 && tooHigh !== "" && rxRefusal.err.trim().endsWith(tooHigh)
      ? null : `page "${tooHigh}", calc ${rxRefusal.status}: ${rxRefusal.err.trim()}`);
  await replaceField("rx_height", "0");

  // An invalid value: the reason at the field, the last good answers kept and marked.
  await replaceField("haat", "1500x");
  const refusal = zentab(calcArguments(await form(), "text"));
  const invalid = await page.evaluate(() => ({
    message: document.getElementById("haat-error").textContent,
    marked: document.getElementById("haat").getAttribute("aria-invalid"),
    described: document.getElementById("haat").getAttribute("aria-describedby"),
    stale: document.getElementById("answer-list").classList.contains("stale"),
  }));
  check("an invalid HAAT is refused at its field with calc's reason",
    refusal.status === 2 && invalid.message !== "" && refusal.err.includes(invalid.message) &&
    invalid.marked === "true" && invalid.described === "haat-error"
      ? null : `${JSON.stringify(invalid)}; calc ${refusal.status}: ${refusal.err.trim()}`);
  const kept = await shown();
  check("the last good answers stay, marked as such",
    invalid.stale && JSON.stringify(kept) === JSON.stringify(goodFigures) ? null : JSON.stringify(kept));
  await page.keyboard.press("Backspace");
  await checkFigures("HAAT corrected");

  // The unit switch, by keyboard: the site's heights are converted, the answers follow.
  await page.focus("#units-us");
  await page.keyboard.press("ArrowRight");
  const metric = await form();
  check("the unit switch converts the HAAT", metric.units === "metric" && metric.haat === "457.2" ? null : JSON.stringify(metric));
  await checkFigures("metric units");
  await replaceField("rx_height", "1.5");
  await checkFigures("a receiver height in metres");

  // The tables: the heights and tilts commands' records, at the panel's two decimals.
  const tableValues = await form();
  for (const [table, varying, skip] of [["heights", "haat_m", "--haat"], ["tilts", "beamtilt_deg", "--tilt"]]) {
    const args = calcArguments(tableValues, "json");
    args[0] = table;
    args.splice(args.indexOf(skip), 2);
    const run = zentab(args);
    const rows = await page.$$eval(`#${table}-table tbody tr`, (trs) => trs.map((tr) => [...tr.cells].map((cell) => cell.textContent)));
    let problem = run.status === 0 ? null : `${table} ended with ${run.status}: ${run.err}`;
    const records = problem ? [] : JSON.parse(run.out);
    if (!problem && rows.length !== records.length) problem = `${rows.length} rows, ${table} gives ${records.length}`;
    records.forEach((record, r) => {
      const expected = [record[varying], record.lower_point_km, record.major_lobe_km, record.upper_point_km, record.radio_horizon_km];
      expected.forEach((value, c) => {
        const cell = rows[r]?.[c];
        const matches = c === 0 ? Number(cell) === value
          : value === null ? cell === "above the horizon" : Math.abs(Number(cell) - value) <= 0.0050001 && /^-?\d+\.\d\d$/.test(cell);
        if (!matches && !problem) problem = `row ${r + 1} column ${c + 1}: page "${cell}", ${table} ${value}`;
      });
    });
    check(`the ${table} table is what ${table} gives`, problem);
  }

  // Aim: a target distance and a ray give the tilt aim gives; it can be used.
  for (const [ray, key] of [["upper", null], ["lobe", "ArrowRight"]]) {
    if (key === null) await replaceField("distance", "5");
    else {
      await page.focus(`#ray-upper`);
      await page.keyboard.press(key);
    }
    const values = await form();
    const aimed = zentab(["aim", "--haat", values.haat, "--beamwidth", values.beamwidth, "--distance", values.distance,
      "--ray", ray, "--units", values.units, "--rx-height", values.rx_height, "--format", "json"]);
    const aimText = await page.$eval("#aim-answer", (element) => element.textContent);
    const tilt = /Beamtilt (\S+)\u00b0/.exec(aimText);
    let problem = null;
    if (aimed.status !== 0) problem = `aim ended with ${aimed.status}: ${aimed.err}`;
    else if (!tilt) problem = `the page says "${aimText}"`;
    else if (Number(tilt[1]) !== JSON.parse(aimed.out).beamtilt_deg) {
      problem = `page ${tilt[1]}, aim ${JSON.parse(aimed.out).beamtilt_deg}`;
    }
    check(`aim for the ${ray} ray gives aim's tilt`, problem);
  }
  await page.focus("#aim-apply");
  await page.keyboard.press("Space");
  const applied = await form();
  const aimedText = await page.$eval("#aim-answer", (element) => element.textContent);
  check("the aimed tilt can be used", aimedText.includes(`Beamtilt ${applied.tilt}\u00b0`) ? null : `tilt field ${applied.tilt}`);
  await checkFigures("the aimed tilt used");
  const landed = JSON.parse(zentab(calcArguments(applied, "json")).out).major_lobe_km;
  check("calc at the aimed tilt puts the lobe at the distance (0.1 %)",
    Math.abs(landed - 5) <= 0.005 ? null : `lobe at ${landed} km`);
  await replaceField("distance", "900");
  const unreachable = await page.$eval("#distance-error", (element) => element.textContent);
  const beyond = await form();
  const aimRefusal = zentab(["aim", "--haat", beyond.haat, "--beamwidth", beyond.beamwidth, "--distance", beyond.distance,
    "--ray", beyond.ray, "--units", beyond.units, "--rx-height", beyond.rx_height]);
  check("a distance no tilt reaches is refused at its field with aim's reason",
    aimRefusal.status === 2 && unreachable !== "" && aimRefusal.err.trim().endsWith(unreachable)
      ? null : `page "${unreachable}", aim ${aimRefusal.status}: ${aimRefusal.err.trim()}`);
  await replaceField("distance", "");
  await page.keyboard.press("Backspace");

  // A bundled pattern fills in its beamwidth and tilt as calc --pattern takes them.
  await page.waitForFunction(() => document.querySelector('#pattern option[value="S6-512.msi"]') !== null);
  await page.select("#pattern", "S6-512.msi");
  const patterned = await form();
  const fromPattern = zentab(["calc", "--pattern", "S6-512.msi", "--haat", patterned.haat, "--units", "metric",
    "--rx-height", patterned.rx_height, "--format", "json"]);
  const patternRecord = JSON.parse(fromPattern.out);
  check("a bundled pattern fills in calc --pattern's beamwidth and tilt",
    Number(patterned.beamwidth) === patternRecord.beamwidth_deg && Number(patterned.tilt) === patternRecord.beamtilt_deg
      ? null : `page ${patterned.beamwidth}/${patterned.tilt}, calc ${patternRecord.beamwidth_deg}/${patternRecord.beamtilt_deg}`);
  await checkFigures("a bundled pattern");

  // Downloads are what calc and plot write for the same inputs.
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: scratch });
  const downloaded = async (kind, name) => {
    await page.click(`[data-download="${kind}"]`);
    for (let waited = 0; waited < 10000; waited += 100) {
      if (readdirSync(scratch).includes(name)) return readFileSync(join(scratch, name));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return null;
  };
  for (const format of ["csv", "json"]) {
    const file = await downloaded(format, `zentab-calc.${format}`);
    const expected = zentab(calcArguments(patterned, format, { withPattern: true })).out;
    check(`the ${format.toUpperCase()} download is calc's`,
      file !== null && file.toString("utf8") === expected ? null : `got ${file && file.toString("utf8").slice(0, 200)}`);
  }
  const svg = await downloaded("svg", "zentab-side-view.svg");
  const plotSvg = join(scratch, "plot.svg");
  zentab(["plot", "S6-512.msi", "--calculate", "--output", plotSvg]);
  check("the SVG download is plot's", svg !== null && svg.equals(readFileSync(plotSvg)) ? null : "differs from plot --calculate");
  const png = await downloaded("png", "zentab-side-view.png");
  const plotPng = join(scratch, "plot.png");
  zentab(["plot", "S6-512.msi", "--calculate", "--output", plotPng]);
  const pngProblem = png === null ? "no file" : (() => {
    const a = readPngRgb(join(scratch, "zentab-side-view.png"));
    const b = readPngRgb(plotPng);
    if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
    return a.rgb.equals(b.rgb) ? null : "pixels differ";
  })();
  check("the PNG download has plot's pixels", pngProblem);

  // The ground profile of the chosen pattern is profile's, marks, CSV and chart.
  const profileArguments = async (format) => {
    const mechanical = await page.evaluate(() => window.plannerProfileTilt);
    return ["profile", "--pattern", patterned.pattern, "--haat", patterned.haat, "--rx-height", patterned.rx_height,
      "--units", patterned.units, "--tilt", mechanical, "--format", format];
  };
  const marksShown = await page.waitForFunction(() => document.getElementById("profile-marks").textContent.startsWith("Ground profile of S6-512.msi"),
    { timeout: 10000 }).then(() => true, () => false);
  const profileText = zentab(await profileArguments("text"));
  const marks = await page.$eval("#profile-marks", (element) => element.textContent);
  check("the profile's marks are profile's",
    marksShown && profileText.status === 0 && marks === profileText.out.split("\n\n")[0]
      ? null : `page "${marks.slice(0, 120)}", profile ${profileText.status}: ${profileText.err}`);
  // The levels come through log10, which the page's C library may round one
  // single-precision step away from the desktop's: numbers agree to 1e-6 of
  // their size (or 1e-6 near 0), everything else exactly.
  const profileCsv = await downloaded("profile-csv", "zentab-profile.csv");
  const csvDifference = (actual, expected) => {
    const a = actual.split("\n");
    const b = expected.split("\n");
    if (a.length !== b.length) return `${a.length} lines, profile writes ${b.length}`;
    for (let i = 0; i < a.length; ++i) {
      const x = a[i].split(",");
      const y = b[i].split(",");
      const same = x.length === y.length && x.every((field, j) => field === y[j] ||
        (field !== "" && y[j] !== "" && Math.abs(Number(field) - Number(y[j])) <= 1e-6 * Math.max(1, Math.abs(Number(y[j])))));
      if (!same) return `line ${i + 1}: page "${a[i]}", profile "${b[i]}"`;
    }
    return null;
  };
  check("the profile CSV download is profile's",
    profileCsv === null ? "no file" : csvDifference(profileCsv.toString("utf8"), zentab(await profileArguments("csv")).out));
  const profileSvg = await downloaded("profile-svg", "zentab-profile.svg");
  const chartSvg = join(scratch, "chart.svg");
  zentab([...(await profileArguments("svg")), "--output", chartSvg]);
  check("the profile chart download is profile's SVG",
    profileSvg !== null && profileSvg.equals(readFileSync(chartSvg)) ? null : "differs from profile --format svg");

  // Copy: the text calc writes.
  await page.evaluate(() => {
    window.copiedText = null;
    navigator.clipboard.writeText = async (text) => { window.copiedText = text; };
  });
  await page.click("#copy-answers");
  const copied = await page.evaluate(() => window.copiedText);
  check("the answers are copied as calc's text",
    copied === zentab(calcArguments(patterned, "text")).out ? null : `copied "${copied}"`);

  // A file dropped on the planner is read as calc --pattern reads it.
  await dropFile(page, "dropped.msi", readFileSync(openedPattern, "latin1"));
  const droppedShown = await page.waitForFunction(
    () => document.getElementById("pattern").selectedOptions[0].textContent.startsWith("dropped.msi"),
    { timeout: 10000 }).then(() => true, () => false);
  check("a pattern file dropped on the planner is chosen", droppedShown ? null : "not chosen");
  if (droppedShown) {
    const values = await form();
    const read = JSON.parse(zentab(["calc", "--pattern", openedPattern, "--haat", "100", "--format", "json"]).out);
    check("the dropped pattern's beamwidth and tilt are calc --pattern's",
      Number(values.beamwidth) === read.beamwidth_deg && Number(values.tilt) === read.beamtilt_deg
        ? null : `page ${values.beamwidth}/${values.tilt}, calc ${read.beamwidth_deg}/${read.beamtilt_deg}`);
    await checkFigures("a dropped pattern");
  }

  // A file opened with the button that no reader takes: refused with calc's reason, the form as it was.
  const before = await form();
  const junk = join(scratch, "junk.msi");
  writeFileSync(junk, "NAME junk\nVERTICAL 2\n0 0\n");
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#pattern-open")]);
  await chooser.accept([junk]);
  const refusedNote = await page.waitForFunction(() => document.getElementById("pattern-note").classList.contains("error"),
    { timeout: 10000 }).then(() => page.$eval("#pattern-note", (note) => note.textContent), () => "");
  const calcRefusal = zentab(["calc", "--pattern", junk, "--haat", "100"]);
  const after = await form();
  check("an opened file no reader takes is refused with calc's reason, the form kept",
    calcRefusal.status === 1 && refusedNote !== "" && calcRefusal.err.includes(refusedNote.replace(/^.*junk\.msi/, "")) &&
    JSON.stringify(after) === JSON.stringify(before) ? null : `page "${refusedNote}", calc ${calcRefusal.status}: ${calcRefusal.err.trim()}`);

  // The link reopens the page with the same inputs and answers.
  await page.select("#pattern", "S6-512.msi");
  const linked = await form();
  const linkedFigures = await shown();
  const link = await page.$eval("#share-link", (anchor) => anchor.href);
  const reopened = await browser.newPage();
  reopened.on("pageerror", (error) => pageErrors.push(error.message));
  await reopened.goto(link);
  await reopened.waitForFunction(() => performance.getEntriesByName("planner-first-answer").length > 0, { timeout: 20000 });
  const reopenedForm = await reopened.evaluate(() => ({
    haat: document.getElementById("haat").value, beamwidth: document.getElementById("beamwidth").value,
    tilt: document.getElementById("tilt").value, rx_height: document.getElementById("rx_height").value,
    pattern: document.getElementById("pattern").value,
    units: document.querySelector('input[name="units"]:checked').value,
  }));
  const reopenedFigures = await reopened.evaluate((names) => Object.fromEntries(names.map((name) =>
    [name, document.getElementById("answer-" + name).textContent])), kAnswers);
  const same = ["haat", "beamwidth", "tilt", "rx_height", "pattern", "units"].every((key) => reopenedForm[key] === linked[key]);
  check("the link reopens the page with the same inputs and answers",
    same && JSON.stringify(reopenedFigures) === JSON.stringify(linkedFigures)
      ? null : `${JSON.stringify(reopenedForm)} ${JSON.stringify(reopenedFigures)}`);
  await reopened.close();

  check("no request after the page has loaded", requests.length === 0 ? null : requests.join(", "));

  // Opened from a folder, without a server.
  const fromFolder = await browser.newPage();
  fromFolder.on("pageerror", (error) => pageErrors.push(error.message));
  await fromFolder.goto(`file://${pageDir}/index.html`);
  const folderAnswer = await fromFolder.waitForFunction(
    () => document.getElementById("answer-radio_horizon").textContent, { timeout: 20000 }).then(
    () => fromFolder.$eval("#answer-radio_horizon", (cell) => cell.textContent), () => "");
  check("the page works from file://", folderAnswer === "44.72 mi" ? null : `radio horizon "${folderAnswer}"`);
  await fromFolder.close();

  // Accessibility: axe finds nothing, in light and dark, wide and on a phone,
  // with an error showing; at 360 px nothing scrolls sideways.
  await page.addScriptTag({ path: kAxeScript });
  await replaceField("beamwidth", "0");
  for (const [scheme, width] of [["light", 1280], ["dark", 360]]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    await page.setViewport({ width, height: 800 });
    const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
      .map((violation) => `${violation.id} (${violation.nodes.map((node) => node.target.join(" ")).join(", ")})`));
    check(`axe finds no violation on the planner (${scheme}, ${width} px)`, violations.length === 0 ? null : violations.join("; "));
  }
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  check("the planner fits a 360 px wide phone", overflow <= 0 ? null : `${overflow} px too wide`);
  await page.close();
}
