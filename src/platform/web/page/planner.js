// The planner view: a form whose answers come from the program's own
// functions in the WebAssembly module (planner_bridge.cpp) as the user
// types, the side view of the site, downloads, a link and a copy of the
// answers; and the switch between it and the classic view. Nothing here
// computes a figure: every number is the module's text.
"use strict";

(function () {
  const Module = window.Module;
  const form = document.getElementById("planner-form");
  const plannerView = document.getElementById("planner-view");
  const classicView = document.getElementById("classic-view");
  const patternSelect = document.getElementById("pattern");
  const patternNote = document.getElementById("pattern-note");
  const patternFile = document.getElementById("pattern-file");
  const answerList = document.getElementById("answer-list");
  const answersNote = document.getElementById("answers-note");
  const aimAnswer = document.getElementById("aim-answer");
  const aimApply = document.getElementById("aim-apply");
  const shareLink = document.getElementById("share-link");
  const outputsStatus = document.getElementById("outputs-status");
  const plot = document.getElementById("plot");

  const kFields = ["haat", "beamwidth", "tilt", "rx_height", "distance"];
  const kAnswers = ["radio_horizon", "lower_point", "major_lobe", "upper_point", "lobe_to_horizon"];
  const kNotDown = "not before the radio horizon";
  // Far beyond any pattern file; the module refuses what it cannot read.
  const kLargestFileBytes = 4 * 1024 * 1024;

  let ready = false;
  let lastGood = null;    // the last answer without errors: what is shown
  let aimedTilt = null;   // the tilt the aim found, until it is used
  let plotShownFor = null;  // the request the side view was drawn for
  let answersTimed = 0;

  // ---- the module's functions: texts in, a text out ----

  function call(name, ...texts) {
    const pointers = texts.map((text) => {
      const size = Module.lengthBytesUTF8(text) + 1;
      const pointer = Module._malloc(size);
      Module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      const result = Module["_" + name](...pointers);
      if (result === 0) return null;
      const text = Module.UTF8ToString(result);
      Module._free(result);
      return text;
    } finally {
      pointers.forEach((pointer) => Module._free(pointer));
    }
  }

  const callJson = (name, ...texts) => JSON.parse(call(name, ...texts));

  // ---- the form ----

  const checked = (name) => form.querySelector(`input[name="${name}"]:checked`).value;

  function request() {
    const values = { units: checked("units"), ray: checked("ray"), pattern: patternSelect.value };
    for (const field of kFields) values[field] = form.elements[field].value;
    return values;
  }

  function showUnits(answer) {
    const units = checked("units");
    const words = units === "metric" ? { height: "m", distance: "km" } : { height: "ft", distance: "mi" };
    for (const label of document.querySelectorAll("[data-unit]")) label.textContent = words[label.dataset.unit];
    return answer;
  }

  function showErrors(errors) {
    for (const field of kFields) {
      const input = form.elements[field];
      const message = document.getElementById(field + "-error");
      const reason = errors[field] || "";
      if (message.textContent !== reason) message.textContent = reason;
      if (reason) input.setAttribute("aria-invalid", "true");
      else input.removeAttribute("aria-invalid");
    }
  }

  function showAnswers(answer) {
    const figures = answer.figures;
    const unit = " " + figures.distance_unit;
    for (const name of kAnswers) {
      const value = figures[name];
      let text;
      if (name === "lobe_to_horizon") text = value + "\u00b0";
      else text = value === null ? kNotDown : value + unit;
      const cell = document.getElementById("answer-" + name);
      if (cell.textContent !== text) cell.textContent = text;
    }
  }

  function showAim(answer) {
    const aimed = answer.aim ? answer.aim.tilt : null;
    aimedTilt = aimed;
    aimApply.disabled = aimed === null;
    const text = aimed === null ? "" : "Beamtilt " + aimed + "\u00b0 puts the " +
      { upper: "upper \u22123 dB ray", lobe: "major lobe", lower: "lower \u22123 dB ray" }[checked("ray")] +
      " at " + form.elements.distance.value + " " + answer.figures.distance_unit + ".";
    if (aimAnswer.textContent !== text) aimAnswer.textContent = text;
  }

  function shareParameters(values) {
    const parameters = new URLSearchParams();
    for (const field of ["haat", "beamwidth", "tilt", "rx_height", "distance"]) {
      if (values[field] !== "") parameters.set(field, values[field]);
    }
    parameters.set("units", values.units);
    if (values.distance !== "") parameters.set("ray", values.ray);
    // Only a bundled pattern can be found again from a link.
    const option = patternSelect.selectedOptions[0];
    if (option && option.dataset.bundled) parameters.set("pattern", option.value);
    return parameters;
  }

  // The side view follows in a task of its own, so that the answers show first.
  let plotPending = null;
  function schedulePlot(values) {
    if (plotPending === null) setTimeout(() => showPlot(plotPending), 0);
    plotPending = values;
  }

  const profileSection = document.getElementById("profile");
  let profileShownFor = null;
  let profileShown = null;  // the profile's answer as shown
  function showProfile(values) {
    const key = JSON.stringify([values.pattern, values.haat, values.tilt, values.rx_height, values.units]);
    if (key === profileShownFor) return;
    profileShownFor = key;
    const profile = values.pattern === "" ? null : callJson("planner_profile", JSON.stringify(values));
    profileShown = profile && !profile.error ? profile : null;
    // For the test, which asks profile for the same chart.
    window.plannerProfileTilt = profileShown ? profileShown.mechanical_tilt : null;
    profileSection.hidden = profile === null;
    if (profile === null) return;
    const chart = document.getElementById("profile-chart");
    const marks = document.getElementById("profile-marks");
    if (profile.error) {
      chart.replaceChildren();
      marks.textContent = profile.error;
      return;
    }
    const parsed = new DOMParser().parseFromString(profile.svg, "image/svg+xml").documentElement;
    parsed.setAttribute("aria-hidden", "true");
    chart.replaceChildren(document.importNode(parsed, true));
    // The marks: the text before the table of points.
    marks.textContent = profile.text.split("\n\n")[0];
  }

  function showPlot(values) {
    plotPending = null;
    const profileStart = performance.now();
    showProfile(values);
    performance.measure("planner-profile", { start: profileStart });
    const key = values.pattern + "\n" + values.tilt;
    if (key === plotShownFor) return;
    const start = performance.now();
    const svg = call("planner_plot_svg", JSON.stringify(values));
    if (!svg) return;
    const parsed = new DOMParser().parseFromString(svg, "image/svg+xml").documentElement;
    parsed.setAttribute("aria-hidden", "true");
    plot.replaceChildren(document.importNode(parsed, true));
    plotShownFor = key;
    performance.measure("planner-side-view", { start });
  }

  // The tables change with the inputs too; a row's cells are rewritten only
  // where their text changed.
  function showTables(values) {
    const tables = callJson("planner_tables", JSON.stringify(values));
    if (tables === null) return;
    for (const [name, rows] of Object.entries(tables)) {
      if (rows === null) continue;
      const body = document.querySelector(`#${name}-table tbody`);
      while (body.rows.length < rows.length) {
        const row = body.insertRow();
        const heading = document.createElement("th");
        heading.scope = "row";
        row.append(heading);
        for (let i = 1; i < rows[0].length; ++i) row.insertCell();
      }
      rows.forEach((cells, r) => cells.forEach((cell, c) => {
        const text = cell === null ? "above the horizon" : cell;
        const element = body.rows[r].cells[c];
        if (element.textContent !== text) element.textContent = text;
      }));
    }
  }

  function update() {
    if (!ready) return;
    const start = performance.now();
    const values = request();
    const answer = showUnits(callJson("planner_answers", JSON.stringify(values)));
    showErrors(answer.errors);
    if (answer.figures) {
      lastGood = { values, answer };
      showAnswers(answer);
      showAim(answer);
      schedulePlot(values);
      showTables(values);
      answerList.classList.remove("stale");
      if (answersNote.textContent !== "") answersNote.textContent = "";
    } else {
      answerList.classList.add("stale");
      aimApply.disabled = true;
      const note = "These answers are for the last valid inputs.";
      if (answersNote.textContent !== note) answersNote.textContent = note;
    }
    const parameters = shareParameters(lastGood ? lastGood.values : values);
    shareLink.href = "?" + parameters.toString();
    performance.measure(answersTimed++ === 0 ? "planner-first-answer" : "planner-answer", { start });
  }

  // ---- patterns ----

  function fillFromPattern(pattern) {
    if (pattern.error) {
      patternNote.textContent = pattern.error;
      patternNote.classList.add("error");
      return false;
    }
    patternNote.classList.remove("error");
    if (pattern.beamwidth !== null) form.elements.beamwidth.value = pattern.beamwidth;
    form.elements.tilt.value = pattern.tilt;
    patternNote.textContent = pattern.name + ": beamwidth " + (pattern.beamwidth ?? "not given") +
      ", tilt " + pattern.tilt + " degrees.";
    return true;
  }

  patternSelect.addEventListener("change", () => {
    if (patternSelect.value !== "") fillFromPattern(callJson("planner_pattern", patternSelect.value));
    update();
  });

  async function openPatternFile(file) {
    if (!ready) return;
    if (file.size > kLargestFileBytes) {
      fillFromPattern({ error: file.name + " is too large for a pattern file." });
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = file.name;
    const nameSize = Module.lengthBytesUTF8(name) + 1;
    const namePointer = Module._malloc(nameSize);
    const bytesPointer = Module._malloc(Math.max(1, bytes.length));
    let opened;
    try {
      Module.stringToUTF8(name, namePointer, nameSize);
      Module.HEAPU8.set(bytes, bytesPointer);
      const result = Module._planner_open_file(namePointer, bytesPointer, bytes.length);
      opened = JSON.parse(Module.UTF8ToString(result));
      Module._free(result);
    } finally {
      Module._free(namePointer);
      Module._free(bytesPointer);
    }
    if (!opened.path) {
      fillFromPattern(opened);
      return;
    }
    let option = [...patternSelect.options].find((item) => item.value === opened.path);
    if (!option) {
      option = new Option(name + " (your file)", opened.path);
      patternSelect.add(option);
    }
    if (!fillFromPattern(opened)) return;
    patternSelect.value = opened.path;
    plotShownFor = null;
    update();
  }

  document.getElementById("pattern-open").addEventListener("click", () => patternFile.click());
  patternFile.addEventListener("change", () => {
    if (patternFile.files.length > 0) openPatternFile(patternFile.files[0]);
    patternFile.value = "";
  });
  document.addEventListener("drop", (event) => {
    if (plannerView.hidden) return;
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) openPatternFile(event.dataTransfer.files[0]);
  });

  // ---- inputs ----

  form.addEventListener("submit", (event) => event.preventDefault());
  form.addEventListener("input", (event) => {
    if (event.target.name === "units") return;
    update();
  });
  // Switching units keeps the site: the heights and the distance are converted.
  for (const radio of form.querySelectorAll('input[name="units"]')) {
    radio.addEventListener("change", () => {
      const converted = callJson("planner_convert", JSON.stringify(Object.assign(request(), { from: radio.value === "us" ? "metric" : "us" })));
      for (const field of ["haat", "rx_height", "distance"]) form.elements[field].value = converted[field];
      update();
    });
  }
  aimApply.addEventListener("click", () => {
    if (aimedTilt === null) return;
    form.elements.tilt.value = aimedTilt;
    update();
    form.elements.tilt.focus();
  });

  // ---- out ----

  // What calc writes for the answers shown.
  const outputs = (values) => callJson("planner_outputs", JSON.stringify(values));

  function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    outputsStatus.textContent = "Saved " + name + ".";
  }

  function plotPng(values) {
    const rgba = call_rgba(values);
    const canvas = document.createElement("canvas");
    canvas.width = 640;
    canvas.height = 480;
    canvas.getContext("2d").putImageData(new ImageData(rgba, 640, 480), 0, 0);
    return new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
  }

  function call_rgba(values) {
    const text = JSON.stringify(values);
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      const result = Module._planner_plot_rgba(pointer);
      const pixels = new Uint8ClampedArray(Module.HEAPU8.subarray(result, result + 640 * 480 * 4));
      Module._free(result);
      return pixels;
    } finally {
      Module._free(pointer);
    }
  }

  for (const button of document.querySelectorAll("[data-download]")) {
    button.addEventListener("click", async () => {
      if (!lastGood) return;
      const { values } = lastGood;
      switch (button.dataset.download) {
        case "csv": return download("zentab-calc.csv", new Blob([outputs(values).csv], { type: "text/csv" }));
        case "json":
          return download("zentab-calc.json", new Blob([outputs(values).json], { type: "application/json" }));
        case "svg":
          return download("zentab-side-view.svg",
            new Blob([call("planner_plot_svg", JSON.stringify(values))], { type: "image/svg+xml" }));
        case "png": return download("zentab-side-view.png", await plotPng(values));
        case "profile-csv":
          if (profileShown) download("zentab-profile.csv", new Blob([profileShown.csv], { type: "text/csv" }));
          return;
        case "profile-svg":
          if (profileShown) download("zentab-profile.svg", new Blob([profileShown.svg], { type: "image/svg+xml" }));
          return;
      }
    });
  }

  document.getElementById("copy-answers").addEventListener("click", async () => {
    if (!lastGood) return;
    const text = outputs(lastGood.values).text;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // A page from file:// may not be granted the clipboard: copy a selection instead.
      const scratch = document.createElement("textarea");
      scratch.value = text;
      document.body.append(scratch);
      scratch.select();
      document.execCommand("copy");
      scratch.remove();
    }
    outputsStatus.textContent = "The answers are copied.";
  });

  // ---- views ----

  function showView(name) {
    plannerView.hidden = name !== "planner";
    classicView.hidden = name !== "classic";
    document.getElementById("view-" + name).checked = true;
    window.dispatchEvent(new Event("resize"));
    if (name === "classic") document.getElementById("zentab-screen").focus();
  }

  for (const radio of document.querySelectorAll('input[name="view"]')) {
    radio.addEventListener("change", () => showView(radio.value));
  }

  // ---- start ----

  const parameters = new URLSearchParams(window.location.search);
  showView(parameters.has("keys") || parameters.get("view") === "classic" ? "classic" : "planner");

  function applyLink() {
    if (parameters.get("units") === "metric") document.getElementById("units-metric").checked = true;
    const pattern = parameters.get("pattern");
    if (pattern && [...patternSelect.options].some((option) => option.value === pattern)) {
      patternSelect.value = pattern;
      fillFromPattern(callJson("planner_pattern", pattern));
    }
    for (const field of kFields) {
      if (parameters.has(field)) form.elements[field].value = parameters.get(field);
    }
    const ray = parameters.get("ray");
    if (ray && document.getElementById("ray-" + ray)) document.getElementById("ray-" + ray).checked = true;
  }

  function listPatterns() {
    for (const pattern of callJson("planner_patterns")) {
      const label = pattern.name + " (beamwidth " + pattern.beamwidth + "\u00b0, tilt " + pattern.tilt + "\u00b0)";
      const option = new Option(label, pattern.name);
      option.dataset.bundled = "true";
      patternSelect.add(option);
    }
  }

  const pageStarted = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    ready = true;
    // Reading every bundled pattern waits until the first answer shows,
    // unless the link names one.
    const listFirst = parameters.has("pattern");
    if (listFirst) listPatterns();
    applyLink();
    update();
    if (!listFirst) setTimeout(listPatterns, 0);
    // The browser compiles the module's functions when first called: the aim's
    // once now, while nobody types, so that the first distance typed answers at once.
    setTimeout(() => callJson("planner_answers", JSON.stringify(Object.assign(request(), { distance: "1" }))), 0);
    pageStarted.call(this);
  };
})();
