// The page in headless chromium against the headless program: for the same
// keys, typed through the browser's own key events, the page's text mirror
// and its canvas equal the headless snapshot's text and PNG.
//
// Usage: node browser_test.mjs PAGE_DIR ZENTAB_BINARY DATA_DIR
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { dropFile, launchBrowser, mirrorText, startServer, waitForMirror } from "./page_driver.mjs";
import { checkPlanner } from "./planner_checks.mjs";
import { readPngRgb } from "./png_rgb.mjs";

if (process.argv.length !== 5) {
  console.error("usage: node browser_test.mjs PAGE_DIR ZENTAB_BINARY DATA_DIR");
  process.exit(2);
}
const [pageDir, zentabBinary, dataDir] = process.argv.slice(2).map((path) => resolve(path));

// Typed text: a newline stands for Enter.
const kResultKeys = "c1000\n7\n-6\n";
const kHeightsTableKeys = "c\n7\n-6\n";
// A link's script: the keys come half a second after load, during the banner.
const kLinkScript = "{wait 0.5}c1000{Enter}7{Enter}-6{Enter}";

// A pattern in the shared format that the sample data do not hold.
const kOpenedPattern = resolve(dataDir, "../tests/pattern/msi/downtilt_sidelobe.msi");

const toScript = (typed) => typed.replaceAll("\n", "{Enter}");

// The screen the headless program shows once it has taken every key of `script`.
function headlessScreen(script, extraArguments = []) {
  const snapshots = mkdtempSync(join(tmpdir(), "zentab-web-snap-"));
  try {
    const run = spawnSync(zentabBinary, [...extraArguments, "--headless", "--keys", script, "--snapshots", snapshots],
      { cwd: dataDir, encoding: "utf8", timeout: 30000 });
    if (run.status !== 3) throw new Error(`headless run of "${script}" ended with ${run.status}: ${run.error ?? run.stderr}`);
    return { text: readFileSync(join(snapshots, "end.txt"), "latin1"), png: readPngRgb(join(snapshots, "end.png")) };
  } finally {
    rmSync(snapshots, { recursive: true, force: true });
  }
}

async function canvasRgba(page) {
  return page.$eval("#zentab-screen", (canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = "";
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
}

// Where the canvas differs from the PNG, or null when every pixel is the same.
async function canvasDifference(page, png) {
  const canvas = await canvasRgba(page);
  if (canvas.width !== png.width || canvas.height !== png.height) {
    return `canvas ${canvas.width}x${canvas.height}, snapshot ${png.width}x${png.height}`;
  }
  const rgba = Buffer.from(canvas.base64, "base64");
  let differing = 0;
  let first = null;
  for (let i = 0; i < png.width * png.height; ++i) {
    const same = rgba[4 * i] === png.rgb[3 * i] && rgba[4 * i + 1] === png.rgb[3 * i + 1] &&
      rgba[4 * i + 2] === png.rgb[3 * i + 2] && rgba[4 * i + 3] === 255;
    if (!same) {
      ++differing;
      first ??= `(${i % png.width}, ${Math.floor(i / png.width)})`;
    }
  }
  return differing === 0 ? null : `${differing} pixels differ, the first at ${first}`;
}

function firstDifferentLine(actual, expected) {
  const actualLines = actual.split("\n");
  const expectedLines = expected.split("\n");
  for (let i = 0; i < Math.max(actualLines.length, expectedLines.length); ++i) {
    if (actualLines[i] !== expectedLines[i]) {
      return `line ${i + 1}: page "${actualLines[i] ?? ""}", headless "${expectedLines[i] ?? ""}"`;
    }
  }
  return "no line differs";
}

// Whether the caret shows over the cell just behind `typed` on the screen.
async function caretProblem(page, typed) {
  if (!(await waitForMirror(page, typed, { partial: true }))) return `"${typed}" never showed`;
  const lines = (await mirrorText(page)).split("\n");
  const row = lines.findIndex((line) => line.includes(typed));
  const column = lines[row].indexOf(typed) + typed.length;
  const place = await page.evaluate(() => {
    const caret = document.getElementById("zentab-caret");
    const canvas = document.getElementById("zentab-screen");
    const shown = canvas.getBoundingClientRect();
    const mark = caret.getBoundingClientRect();
    return { hidden: caret.hidden, x: ((mark.left - shown.left) * canvas.width) / shown.width,
      bottom: ((mark.bottom - shown.top) * canvas.height) / shown.height };
  });
  if (place.hidden) return "the caret is hidden";
  const cell = { x: column * 8, bottom: (row + 1) * 16 };
  const near = Math.abs(place.x - cell.x) < 0.5 && Math.abs(place.bottom - cell.bottom) < 0.5;
  return near ? null : `caret at (${place.x}, ${place.bottom}), cell ends at (${cell.x}, ${cell.bottom})`;
}

let passed = 0;
let failed = 0;
function check(name, problem) {
  if (problem) {
    ++failed;
    console.log(`not ok - ${name}: ${problem}`);
  } else {
    ++passed;
    console.log(`ok - ${name}`);
  }
}

// The page's mirror and canvas against the headless snapshot of the same screen.
async function checkSameScreen(name, page, expected) {
  if (!(await waitForMirror(page, expected.text))) {
    check(`${name}: text mirror`, firstDifferentLine(await mirrorText(page), expected.text));
    return false;
  }
  check(`${name}: text mirror`, null);
  check(`${name}: canvas pixels`, await canvasDifference(page, expected.png));
  return true;
}

// A fresh page at the title screen of the classic view, its banner pause
// ended with Shift alone.
async function openAtTitle(browser, url, pageErrors, viewport = { width: 1400, height: 1100 }) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => pageErrors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(`${url}index.html?view=classic`);
  if (!(await waitForMirror(page, "DOWNTILT PROGRAM", { partial: true }))) {
    throw new Error("the title screen did not appear");
  }
  await page.keyboard.press("Shift");
  return page;
}

async function typeKeys(page, typed) {
  for (const key of typed) await page.keyboard.press(key === "\n" ? "Enter" : key);
}

async function run(url, browser) {
  const pageErrors = [];

  await checkPlanner({ browser, url, pageDir, zentabBinary, dataDir, openedPattern: kOpenedPattern, check, pageErrors });

  const title = headlessScreen("");
  // 640 pixels scaled by a whole number in a window with room for twice that and the page's controls.
  const page = await openAtTitle(browser, url, pageErrors, { width: 1280, height: 1024 });
  await checkSameScreen("title screen", page, title);
  const shownWidth = await page.$eval("#zentab-screen", (canvas) => canvas.getBoundingClientRect().width);
  check("title screen: canvas shown at twice its size in a 1280 x 1024 window", shownWidth === 1280 ? null : `shown ${shownWidth} wide`);

  const [haatKeys, restKeys] = [kResultKeys.slice(0, 5), kResultKeys.slice(5)];
  await typeKeys(page, haatKeys);
  check("the caret stands behind the typed HAAT", await caretProblem(page, "table:1000"));
  // The planner and back: the classic program is where it was, and keys reach it again.
  const before = await mirrorText(page);
  await page.click('label[for="view-planner"]');
  const plannerShown = await page.$eval("#classic-view", (view) => view.hidden);
  await page.click('label[for="view-classic"]');
  const focused = await page.evaluate(() => document.activeElement.id);
  check("switching to the planner and back keeps the classic program's state",
    plannerShown && (await mirrorText(page)) === before && focused === "zentab-screen"
      ? null : `planner shown ${plannerShown}, focus on ${focused}`);
  await typeKeys(page, restKeys);
  const result = headlessScreen(toScript(kResultKeys));
  if (await checkSameScreen("Calculate range result", page, result)) {
    const caretHidden = await page.$eval("#zentab-caret", (caret) => caret.hidden);
    check("no caret on the results panel", caretHidden ? null : "the caret still shows");
    await page.keyboard.press("Escape");
    const ended = await page.waitForSelector("#zentab-ended:not([hidden])", { timeout: 10000 }).then(() => true, () => false);
    check("Escape on the results panel ends the program and the page says so", ended ? null : "no end notice");
    if (ended) {
      await page.click("#zentab-again");
      const restarted = await waitForMirror(page, "DOWNTILT PROGRAM", { partial: true });
      check("Start again shows the title screen", restarted ? null : "no title screen after Start again");
    }
  }
  await page.close();

  // Keys reach the program again after a click on its screen.
  const heights = await openAtTitle(browser, url, pageErrors);
  await heights.evaluate(() => document.activeElement.blur());
  await heights.click("#zentab-screen");
  await typeKeys(heights, kHeightsTableKeys);
  await checkSameScreen("heights table", heights, headlessScreen(toScript(kHeightsTableKeys)));
  await heights.close();

  const link = await browser.newPage();
  link.on("pageerror", (error) => pageErrors.push(error.message));
  await link.setViewport({ width: 1400, height: 1100 });
  await link.goto(`${url}index.html?keys=${encodeURIComponent(kLinkScript)}`);
  await checkSameScreen("?keys= link", link, headlessScreen(kLinkScript));
  await link.close();

  // A pattern file opened on the page is what Calculate range plots, as with --pattern.
  const opened = await openAtTitle(browser, url, pageErrors);
  const chooser = await opened.$("#zentab-file");
  await chooser.uploadFile(kOpenedPattern);
  const reported = await opened.waitForFunction(
    () => document.getElementById("zentab-status").textContent.includes("plots downtilt_sidelobe.msi"),
    { timeout: 10000 }).then(() => true, () => false);
  check("an opened pattern file is reported", reported ? null : "no report of the opened file");
  await waitForMirror(opened, "DOWNTILT PROGRAM", { partial: true });
  await opened.keyboard.press("Shift");
  await typeKeys(opened, kResultKeys);
  await checkSameScreen("Calculate range with an opened pattern file", opened,
    headlessScreen(toScript(kResultKeys), ["--pattern", kOpenedPattern]));
  // Dropped on the page, a file is opened the same way; dropped during an
  // entry, the program starts again without the entry's caret.
  await opened.keyboard.press("r");
  await typeKeys(opened, "10");
  check("the caret shows in the entry before the drop", await caretProblem(opened, "table:10"));
  await dropFile(opened, "dropped.msi", readFileSync(kOpenedPattern, "latin1"));
  const dropReported = await opened.waitForFunction(
    () => document.getElementById("zentab-status").textContent.includes("plots dropped.msi"),
    { timeout: 10000 }).then(() => true, () => false);
  check("a pattern file dropped on the page is opened", dropReported ? null : "no report of the dropped file");
  const caretGone = await opened.$eval("#zentab-caret", (caret) => caret.hidden);
  check("the program started again shows no caret", caretGone ? null : "the entry's caret still shows");
  // A file named like the bundled catalog does not take its place.
  const junkCatalog = mkdtempSync(join(tmpdir(), "zentab-web-catalog-"));
  try {
    writeFileSync(join(junkCatalog, "TEMP.DAT"), "NOT-A-PATTERN.860\r\n");
    await dropFile(opened, "TEMP.DAT", readFileSync(join(junkCatalog, "TEMP.DAT"), "latin1"));
    await opened.waitForFunction(
      () => document.getElementById("zentab-status").textContent.includes("plots TEMP.DAT"),
      { timeout: 10000 }).catch(() => {});
    await waitForMirror(opened, "DOWNTILT PROGRAM", { partial: true });
    await opened.keyboard.press("Shift");
    await typeKeys(opened, "d ");
    await checkSameScreen("the bundled catalog after opening a file named TEMP.DAT", opened,
      headlessScreen("d ", ["--pattern", join(junkCatalog, "TEMP.DAT")]));
  } finally {
    rmSync(junkCatalog, { recursive: true, force: true });
  }
  await opened.close();

  // A malformed script is reported on the page, and the program runs without it.
  const broken = await browser.newPage();
  broken.on("pageerror", (error) => pageErrors.push(error.message));
  await broken.goto(`${url}index.html?keys=${encodeURIComponent("c{Foo}")}`);
  const titleShown = await waitForMirror(broken, "DOWNTILT PROGRAM", { partial: true });
  const report = await broken.$eval("#zentab-status", (status) => status.textContent);
  check("a malformed ?keys= script is reported on the page",
    titleShown && report.includes("unknown key name {Foo}") ? null : `status "${report}"`);
  await broken.close();

  check("no script errors in the page", pageErrors.length === 0 ? null : pageErrors.join("; "));
}

// However the browser misbehaves, the test command goes on.
const kWholeTestMs = 300000;
let server = null;
setTimeout(() => {
  server?.stop();
  console.log(`not ok - the browser test did not finish within ${kWholeTestMs / 1000} s`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, kWholeTestMs).unref();

server = await startServer(pageDir);
const chromium = await launchBrowser();
try {
  await run(server.url, chromium.browser);
} catch (error) {
  check("browser test ran to its end", error.stack || String(error));
} finally {
  await chromium.close();
  server.stop();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
