// What the browser test and the page benchmark share: a static server for
// the built page on 127.0.0.1, and the system's headless chromium driven
// through the DevTools protocol.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const chromiumPath = process.env.ZENTAB_CHROMIUM || "/usr/bin/chromium";

// python3's static server on a free port; resolves once it listens.
export function startServer(directory) {
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", directory],
    { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    let heard = "";
    const timer = setTimeout(() => reject(new Error("the static server did not start")), 10000);
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the static server stopped (status ${code})`)));
    server.stdout.on("data", (chunk) => {
      heard += chunk;
      const port = /port (\d+)/.exec(heard);
      if (port) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
      }
    });
    server.stderr.resume();  // request log
  });
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "zentab-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The text mirror of the page, as the program last left it.
export function mirrorText(page) {
  return page.$eval("#zentab-text", (mirror) => mirror.textContent);
}

// Waits until the mirror holds `expected`, or, with `partial`, contains it.
// Resolves to whether it did within the time.
export async function waitForMirror(page, expected, { partial = false, timeoutMs = 20000 } = {}) {
  try {
    await page.waitForFunction((wanted, isPartial) => {
      const text = document.getElementById("zentab-text").textContent;
      return isPartial ? text.includes(wanted) : text === wanted;
    }, { timeout: timeoutMs, polling: 50 }, expected, partial);
    return true;
  } catch (error) {
    if (error.name === "TimeoutError") return false;
    throw error;
  }
}

// Drops a file of the given text on the page, as a file manager would.
export function dropFile(page, name, text) {
  return page.evaluate((fileName, fileText) => {
    const dropped = new DataTransfer();
    dropped.items.add(new File([fileText], fileName));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: dropped, bubbles: true, cancelable: true }));
  }, name, text);
}
