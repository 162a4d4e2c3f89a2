// The browser page's weight and start-up: the bytes a first visit loads
// (wasm, script, data files, page) against the 1.5 MB budget, and the time
// from navigation until the title screen shows in headless chromium.
// Run after the test command: node bench/web_page_bench.mjs build/web/page
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, startServer, waitForMirror } from "../tests/web/page_driver.mjs";

const kBudgetBytes = 1.5 * 1024 * 1024;
const kLoads = 7;

const pageDir = process.argv[2];
if (!pageDir) {
  console.error("usage: node bench/web_page_bench.mjs PAGE_DIR");
  process.exit(2);
}

let total = 0;
for (const name of readdirSync(pageDir).sort()) {
  const bytes = statSync(join(pageDir, name)).size;
  total += bytes;
  console.log(`${name.padEnd(12)} ${String(bytes).padStart(9)} bytes`);
}
console.log(`${"all".padEnd(12)} ${String(total).padStart(9)} bytes, ${(total / kBudgetBytes).toFixed(2)} of the 1.5 MB budget`);

const server = await startServer(pageDir);
const chromium = await launchBrowser();
try {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await chromium.browser.newPage();
    await page.setCacheEnabled(false);  // every load fetches and compiles everything again
    const start = performance.now();
    await page.goto(server.url);
    if (!(await waitForMirror(page, "DOWNTILT PROGRAM", { partial: true }))) throw new Error("no title screen");
    times.push(performance.now() - start);
    await page.close();
  }
  times.sort((a, b) => a - b);
  console.log(`navigation to title screen, ${kLoads} loads without cache: median ${times[kLoads >> 1].toFixed(0)} ms, ` +
    `fastest ${times[0].toFixed(0)} ms, slowest ${times[kLoads - 1].toFixed(0)} ms`);
} finally {
  await chromium.close();
  server.stop();
}
