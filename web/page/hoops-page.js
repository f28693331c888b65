// Loads the game with a progress bar, and gives it what it needs from the page: Web Audio (the
// sounds and the music loop, under the player's sound switch and volume), the event stream
// (window.hoops.events, read by tests), link opening, the safe area's insets, the page's
// fullscreen, the player's options in browser storage, and the pause when the page hides, turns
// sideways or loses focus.
"use strict";

(function () {
  // Where the page asks for the phone to be turned (the same query as its style sheet's).
  const ROTATE_QUERY = "(orientation: landscape) and (max-height: 600px)";
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const loading = document.getElementById("loading");
  const safeProbe = document.getElementById("safe");
  const manual = new URLSearchParams(location.search).get("manual") === "1";
  const sideways = window.matchMedia(ROTATE_QUERY);
  // The player's options (sound, volume, music, language), apart from the saved record's keys.
  const OPTIONS_KEY = "hoops-options";

  // Sounds arrive as raw samples once per kind; the context may only start from a gesture.
  const audio = {
    context: null,
    buffers: new Map(),
    musicBuffer: null,
    musicSource: null,
    musicOn: false,
    held: false,
    master: null,  // every sound goes through it: the player's switch and volume
    level_: 1,
    ensure() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        this.context = new Context();
        this.master = this.context.createGain();
        this.master.gain.value = this.level_;
        this.master.connect(this.context.destination);
      }
      return this.context;
    },
    // The sound on or off, and the volume of all of it (0 to 1).
    level(on, volume) {
      this.level_ = on ? Math.max(0, Math.min(1, volume)) : 0;
      if (this.master) this.master.gain.value = this.level_;
    },
    resume() {
      const c = this.ensure();
      if (c && c.state !== "running" && !this.held) c.resume().catch(() => {});
    },
    // A paused game holds its sounds and music where they are.
    hold(held) {
      this.held = held;
      const c = this.context;
      if (!c) return;
      if (held) c.suspend().catch(() => {});
      else c.resume().catch(() => {});
    },
    uploadMusic(samples, rate) {
      const c = this.ensure();
      if (!c) return;
      this.musicBuffer = c.createBuffer(1, samples.length, rate);
      this.musicBuffer.copyToChannel(new Float32Array(samples), 0);
      if (this.musicOn) this.music(true);
    },
    music(on) {
      this.musicOn = on;
      const c = this.context;
      if (this.musicSource) {
        this.musicSource.stop();
        this.musicSource = null;
      }
      if (!on || !c || !this.musicBuffer) return;
      const source = c.createBufferSource();
      source.buffer = this.musicBuffer;
      source.loop = true;
      const gain = c.createGain();
      gain.gain.value = 0.5;
      source.connect(gain).connect(this.master);
      source.start();
      this.musicSource = source;
    },
    upload(kind, samples, rate) {
      const c = this.ensure();
      if (!c) return;
      const buffer = c.createBuffer(1, samples.length, rate);
      buffer.copyToChannel(new Float32Array(samples), 0);
      this.buffers.set(kind, buffer);
    },
    play(kind, volume, pitch) {
      const c = this.context;
      const buffer = this.buffers.get(kind);
      if (!c || !buffer || c.state !== "running") return;
      const source = c.createBufferSource();
      source.buffer = buffer;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      const gain = c.createGain();
      gain.gain.value = Math.max(0, Math.min(2, volume));
      source.connect(gain).connect(this.master);
      source.start();
    },
  };

  const hoops = (window.hoops = {
    events: [],
    firstFrameMs: null,  // since navigation began
    frameCosts: [],  // milliseconds of work in each of the latest frames
    frameCount: 0,  // frames the browser's loop has run
    ready: false,
    quit: false,
    paused: false,
    optionsKey: OPTIONS_KEY,
    musicOn() { return audio.musicOn; },
    soundLevel() { return audio.level_; },
    pause() { Module._hoops_set_paused(1); },
    resume() { Module._hoops_set_paused(0); },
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
      // A game opened sideways waits for the phone to turn.
      if (!manual && sideways.matches) hoops.pause();
      requestAnimationFrame(() => {
        hoops.firstFrameMs = performance.now();
        loading.style.display = "none";
      });
    },
    hoopsQuit() { hoops.quit = true; },
    hoopsPaused(paused) { hoops.paused = paused; },
    // The page's own fullscreen, where the browser offers one.
    hoopsFullscreen: {
      state() {
        if (!document.fullscreenEnabled) return -1;
        return document.fullscreenElement ? 1 : 0;
      },
      toggle() {
        const done = document.fullscreenElement
          ? document.exitFullscreen()
          : document.documentElement.requestFullscreen();
        done.catch((error) => console.warn("fullscreen: " + error.message));
      },
    },
    // Refused storage (a private window) keeps the defaults, said in the console.
    hoopsOptions: {
      load() {
        try {
          return localStorage.getItem(OPTIONS_KEY);
        } catch (error) {
          console.warn("options not read: " + error.message);
          return null;
        }
      },
      keep(text) {
        try {
          localStorage.setItem(OPTIONS_KEY, text);
        } catch (error) {
          console.warn("options not kept: " + error.message);
        }
      },
    },
    // The safe area's insets in CSS pixels, from the probe's env() padding.
    hoopsSafeInset(edge) {
      const style = getComputedStyle(safeProbe);
      return parseFloat(edge === 0 ? style.paddingTop : style.paddingBottom) || 0;
    },
    hoopsFrameCost(ms) {
      hoops.frameCount += 1;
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

  // A page out of sight, turned sideways or without the focus holds the game still; the game's
  // own notice brings it back. Tests step the game themselves and pause it only on purpose.
  if (!manual) {
    const pause = () => { if (hoops.ready && !hoops.paused) hoops.pause(); };
    document.addEventListener("visibilitychange", () => { if (document.hidden) pause(); });
    window.addEventListener("blur", pause);
    sideways.addEventListener("change", () => { if (sideways.matches) pause(); });
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("no offline copy: " + error));
  }
})();
