// The page around the program (zentab.js): draws its frames into the canvas,
// collects key events for it, mirrors its text for screen readers, types the
// keys of a ?keys= link and says when the program has ended. The program
// reaches this file as Module.zentabPage.
"use strict";

(function () {
  const canvas = document.getElementById("zentab-screen");
  const mirror = document.getElementById("zentab-text");
  const caret = document.getElementById("zentab-caret");
  const status = document.getElementById("zentab-status");
  const ended = document.getElementById("zentab-ended");
  const again = document.getElementById("zentab-again");
  const tools = document.getElementById("zentab-tools");
  const openButton = document.getElementById("zentab-open");
  const view = document.getElementById("classic-view");
  const fileInput = document.getElementById("zentab-file");
  const context = canvas.getContext("2d", { alpha: false });

  const events = [];  // key events not yet read by the program
  let wake = null;    // ends the program's current wait, if it waits
  let openedPattern = null;  // a file the user opened, until the program takes it

  // Far beyond any pattern file; the program refuses what it cannot read.
  const kLargestFileBytes = 4 * 1024 * 1024;

  // The display is shown at 4:3 like a monitor, whatever its mode's pixels,
  // in whole multiples of its width in device pixels when the window is
  // large enough for that.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    if (view.hidden) return;
    // Everything on the page but the screen stays in view.
    const spareHeight = document.body.getBoundingClientRect().height - canvas.getBoundingClientRect().height;
    const roomWidth = Math.max(1, document.documentElement.clientWidth);
    const roomHeight = Math.max(1, window.innerHeight - spareHeight);
    const widthForHeight = (roomHeight * 4) / 3;
    const roomWidthPx = Math.min(roomWidth, widthForHeight) * ratio;
    const multiple = Math.floor(roomWidthPx / canvas.width);
    const widthPx = multiple >= 1 ? multiple * canvas.width : roomWidthPx;
    canvas.style.width = widthPx / ratio + "px";
    canvas.style.height = (widthPx * 3) / 4 / ratio + "px";
  }

  function wakeProgram() {
    if (wake !== null) wake();
  }

  canvas.addEventListener("keydown", (event) => {
    if (event.isComposing) return;
    events.push({ key: event.key, ctrl: event.ctrlKey, alt: event.altKey });
    // Keys belong to the program, except the browser's shortcuts with Ctrl or
    // Meta, and Tab, which the program has no use for and which leaves the screen.
    if (!event.ctrlKey && !event.metaKey && event.key !== "Tab") event.preventDefault();
    wakeProgram();
  });
  canvas.addEventListener("pointerdown", () => canvas.focus());
  window.addEventListener("resize", fit);
  again.addEventListener("click", () => {
    // A fresh run from the title screen, without the link's keys.
    window.location.href = window.location.pathname + "?view=classic";
  });

  // The file goes into the program's current folder, nowhere else, and the
  // program starts again with Calculate range plotting it.
  async function openPattern(file) {
    if (!ended.hidden) return;
    if (file.size > kLargestFileBytes) {
      status.textContent = file.name + " is too large for a pattern file.";
      return;
    }
    openedPattern = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    status.textContent = "Opening " + file.name + "\u2026";
    canvas.focus();
    wakeProgram();
  }

  openButton.addEventListener("click", () => fileInput.click());
  fileInput.addEventListener("change", () => {
    if (fileInput.files.length > 0) openPattern(fileInput.files[0]);
    fileInput.value = "";
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    // The planner takes what is dropped on its own view.
    if (view.hidden) return;
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) openPattern(event.dataTransfer.files[0]);
  });

  const keys = new URLSearchParams(window.location.search).get("keys");

  window.Module = {
    arguments: keys === null ? [] : [keys],
    onRuntimeInitialized() {
      status.textContent = "";
      canvas.focus();
    },
    onAbort(what) {
      status.textContent = "ZENTAB stopped because of an internal error (" + what + ").";
      ended.hidden = false;
      tools.hidden = true;
    },
    print(text) {
      console.log(text);
    },
    printErr(text) {
      console.warn(text);
    },
    zentabPage: {
      show(rgba, width, height) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
          fit();
        }
        context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      },
      setText(text) {
        mirror.textContent = text;
      },
      // A rectangle in canvas pixels, placed in proportion so that it follows the scaling.
      setCaret(x, y, width, height, colour) {
        caret.hidden = width === 0;
        if (caret.hidden) return;
        caret.style.left = (100 * x) / canvas.width + "%";
        caret.style.top = (100 * y) / canvas.height + "%";
        caret.style.width = (100 * width) / canvas.width + "%";
        caret.style.height = (100 * height) / canvas.height + "%";
        caret.style.background = colour;
      },
      openedPattern() {
        return openedPattern;
      },
      takeOpenedPattern() {
        const pattern = openedPattern;
        openedPattern = null;
        return pattern;
      },
      takeEvent() {
        return events.shift();
      },
      // Resolves at the next key event, or after timeoutMs (never when negative).
      waitForInput(timeoutMs) {
        return new Promise((resolve) => {
          let timer = null;
          wake = () => {
            wake = null;
            if (timer !== null) clearTimeout(timer);
            resolve();
          };
          if (events.length > 0 || openedPattern !== null) wake();
          else if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
        });
      },
      report(message) {
        status.textContent = message;
      },
      ended(exitStatus, reason) {
        caret.hidden = true;
        status.textContent = reason || (exitStatus === 0 ? "" : "Exit status " + exitStatus + ".");
        ended.hidden = false;
        tools.hidden = true;
        fit();
        again.focus();
      },
    },
  };

  canvas.focus();
  fit();
})();
