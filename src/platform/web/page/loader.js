// Starts the program from the page's own scripts: the module and the data
// files come packed in zentab-files.js (gzip in base64), so that the page
// works from file:// as from any server and fetches nothing. They are
// unpacked here and handed to the module's script as it starts.
"use strict";

(async function () {
  async function unpacked(base64) {
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
  }

  const Module = window.Module;
  try {
    // The module's script takes the data files as it starts; the module
    // itself it asks for later, so its unpacking goes on meanwhile.
    const wasm = unpacked(window.zentabFiles.wasm);
    const data = await unpacked(window.zentabFiles.data);
    delete window.zentabFiles;
    Module.instantiateWasm = (imports, receive) => {
      wasm.then((bytes) => WebAssembly.instantiate(bytes, imports)).then(
        (made) => receive(made.instance, made.module),
        (error) => Module.onAbort(String(error)));
      return {};
    };
    Module.getPreloadedPackage = () => data;
  } catch (error) {
    Module.onAbort("its files could not be unpacked: " + error);
    return;
  }
  const script = document.createElement("script");
  script.src = "zentab.js";
  document.body.append(script);
})();
