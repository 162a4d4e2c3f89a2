// Takes the README's screenshot of the planner (docs/planner.png) in
// headless chromium, after the page is built (scripts/web.sh build):
//   node tools/planner_screenshot.mjs build/web/page docs/planner.png
import { launchBrowser, startServer } from "../tests/web/page_driver.mjs";

const [pageDir, output] = process.argv.slice(2);
if (!pageDir || !output) {
  console.error("usage: node tools/planner_screenshot.mjs PAGE_DIR OUTPUT.png");
  process.exit(2);
}
// A site as an engineer would plan it: a sample pattern, metres, a handset, a cell edge.
const kInputs = "haat=45&units=metric&pattern=S6-512.msi&rx_height=1.5&distance=0.9&ray=upper";

const server = await startServer(pageDir);
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
  await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(`${server.url}index.html?${kInputs}`);
  await page.waitForFunction(() => performance.getEntriesByName("planner-side-view").length > 0, { timeout: 20000 });
  await page.screenshot({ path: output });
} finally {
  await chromium.close();
  server.stop();
}
