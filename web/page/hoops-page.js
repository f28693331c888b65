// Loads the game with a progress bar, and gives it what it needs from the page: Web Audio, the
// event stream (window.hoops.events, read by tests) and link opening.
"use strict";

(function () {
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");

  // Sounds arrive as raw samples once per kind; the context may only start from a gesture.
  const audio = {
    context: null,
    buffers: new Map(),
    ensure() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        this.context = new Context();
      }
      return this.context;
    },
    resume() {
      const c = this.ensure();
      if (c && c.state !== "running") c.resume().catch(() => {});
    },
    upload(kind, samples, rate) {
      const c = this.ensure();
      if (!c) return;
      const buffer = c.createBuffer(1, samples.length, rate);
      buffer.copyToChannel(new Float32Array(samples), 0);
      this.buffers.set(kind, buffer);
    },
    play(kind, volume) {
      const c = this.context;
      const buffer = this.buffers.get(kind);
      if (!c || !buffer || c.state !== "running") return;
      const source = c.createBufferSource();
      source.buffer = buffer;
      const gain = c.createGain();
      gain.gain.value = Math.max(0, Math.min(2, volume));
      source.connect(gain).connect(c.destination);
      source.start();
    },
  };

  const hoops = (window.hoops = {
    events: [],
    firstFrameMs: null,  // since navigation began
    frameCosts: [],  // milliseconds of work in each of the latest frames
    ready: false,
    quit: false,
    step(frames) { Module._hoops_step(frames); },
    // The last picture as {width, height, data: Uint8Array RGBA rows top to bottom}.
    readFrame() {
      const sizes = Module._malloc(8);
      const pixels = Module._hoops_read_frame(sizes, sizes + 4);
      const width = Module.HEAP32[sizes >> 2];
      const height = Module.HEAP32[(sizes >> 2) + 1];
      const data = Module.HEAPU8.slice(pixels, pixels + width * height * 4);
      Module._free(pixels);
      Module._free(sizes);
      return { width, height, data };
    },
  });

  window.Module = {
    canvas: document.getElementById("canvas"),
    hoopsAudio: audio,
    hoopsEvent(line) { hoops.events.push(JSON.parse(line)); },
    hoopsStarted() {
      hoops.ready = true;
      requestAnimationFrame(() => {
        hoops.firstFrameMs = performance.now();
        loading.style.display = "none";
      });
    },
    hoopsQuit() { hoops.quit = true; },
    hoopsFrameCost(ms) {
      if (hoops.frameCosts.push(ms) > 600) hoops.frameCosts.shift();
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(what) { status.textContent = "出错了: " + what; },
  };

  function progress(done, total) {
    fill.style.width = total ? Math.min(100, Math.round((done / total) * 100)) + "%" : "50%";
  }

  // The program is fetched here, not by its loader, so that the bar can show its progress.
  async function fetchProgram() {
    const response = await fetch("hoops.wasm");
    if (!response.ok) throw new Error("hoops.wasm: " + response.status);
    const total = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let done = 0;
    for (;;) {
      const { done: end, value } = await reader.read();
      if (end) break;
      parts.push(value);
      done += value.length;
      progress(done, total);
    }
    const bytes = new Uint8Array(done);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes;
  }

  fetchProgram()
    .then((bytes) => {
      Module.wasmBinary = bytes;
      const script = document.createElement("script");
      script.src = "hoops.js";
      document.body.appendChild(script);
    })
    .catch((error) => { status.textContent = "加载失败: " + error.message; });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("no offline copy: " + error));
  }
})();
