// The browser page's weight and speed: the bytes a first visit loads
// against the 1.5 MB budget; the time from navigation until the planner's
// first answer and until the classic title screen, in headless chromium;
// and the time the planner takes for an answer after each typed key.
// Run after the test command: node bench/web_page_bench.mjs build/web/page
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, startServer, waitForMirror } from "../tests/web/page_driver.mjs";

const kBudgetBytes = 1.5 * 1024 * 1024;
const kLoads = 7;
// Keys typed into the planner's fields, one answer each.
const kTyping = [["haat", "2345.5"], ["beamwidth", "12.5"], ["tilt", "-4.25"], ["rx_height", "30"], ["distance", "3.5"]];

const pageDir = process.argv[2];
if (!pageDir) {
  console.error("usage: node bench/web_page_bench.mjs PAGE_DIR");
  process.exit(2);
}

let total = 0;
for (const name of readdirSync(pageDir).sort()) {
  const bytes = statSync(join(pageDir, name)).size;
  total += bytes;
  console.log(`${name.padEnd(16)} ${String(bytes).padStart(9)} bytes`);
}
console.log(`${"all".padEnd(16)} ${String(total).padStart(9)} bytes, ${(total / kBudgetBytes).toFixed(2)} of the 1.5 MB budget`);

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${median(values).toFixed(1)} ms, fastest ${sorted[0].toFixed(1)} ms, slowest ${sorted[sorted.length - 1].toFixed(1)} ms`;
};

const server = await startServer(pageDir);
const chromium = await launchBrowser();
try {
  const firstAnswers = [];
  const titles = [];  // milliseconds since navigation began
  const perInput = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await chromium.browser.newPage();
    await page.setCacheEnabled(false);  // every load fetches and compiles everything again
    await page.goto(server.url);
    await page.waitForFunction(() => performance.getEntriesByName("planner-first-answer").length > 0, { timeout: 20000 });
    // Milliseconds since navigation began, as the page's own clock tells it.
    firstAnswers.push(await page.evaluate(() => {
      const entry = performance.getEntriesByName("planner-first-answer")[0];
      return entry.startTime + entry.duration;
    }));
    for (const [field, typed] of kTyping) {
      await page.click(`#${field}`, { clickCount: 3 });
      await page.keyboard.type(typed);
    }
    perInput.push(...await page.evaluate(() =>
      performance.getEntriesByName("planner-answer").map((entry) => entry.duration)));
    await page.close();

    const classic = await chromium.browser.newPage();
    await classic.setCacheEnabled(false);
    // The moment the title's text first shows, on the page's own clock.
    await classic.evaluateOnNewDocument(() => {
      document.addEventListener("DOMContentLoaded", () => {
        const mirror = document.getElementById("zentab-text");
        const watcher = new MutationObserver(() => {
          if (!mirror.textContent.includes("DOWNTILT PROGRAM")) return;
          window.titleShownMs = performance.now();
          watcher.disconnect();
        });
        watcher.observe(mirror, { childList: true, characterData: true, subtree: true });
      });
    });
    await classic.goto(`${server.url}index.html?view=classic`);
    if (!(await waitForMirror(classic, "DOWNTILT PROGRAM", { partial: true }))) throw new Error("no title screen");
    titles.push(await classic.evaluate(() => window.titleShownMs));
    await classic.close();
  }
  console.log(`navigation to the planner's first answer, ${kLoads} loads without cache: ${summary(firstAnswers)} (goal < 200 ms)`);
  console.log(`navigation to the classic title screen, ${kLoads} loads without cache: ${summary(titles)}`);
  const over = perInput.filter((ms) => ms >= 16).length;
  console.log(`planner answer after each typed key, ${perInput.length} keys: ${summary(perInput)}; ` +
    `${over} of them 16 ms or more (goal: none)`);
} finally {
  await chromium.close();
  server.stop();
}
