// Loads the game with a progress bar, and gives it what it needs from the page: Web Audio (the
// sounds and the music loop, under the player's sound switch and volume, which the game sets: its
// pause menu and M, as on the desktop), the event stream (window.hoops.events, read by tests),
// link opening, the safe area's insets, the pause when the page hides, turns sideways or loses
// focus, the screen kept awake while a level runs, fullscreen from a browser tab or the game's
// menu, the player's options in browser storage, and the offline copy (sw.js) with new builds
// taking over at the next start.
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
    muted: false,
    playing: new Set(),
    musicBuffer: null,
    musicSource: null,
    musicOn: false,
    held: false,
    master: null,  // every sound goes through it, at the player's volume
    volume: 1,
    ensure() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        this.context = new Context();
        this.master = this.context.createGain();
        this.master.gain.value = this.volume;
        this.master.connect(this.context.destination);
      }
      return this.context;
    },
    // The player's sound switch and volume (0 to 1).
    level(on, volume) {
      this.volume = Math.max(0, Math.min(1, volume));
      if (this.master) this.master.gain.value = this.volume;
      if (on === this.muted) this.setMuted(!on);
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
      if (!on || this.muted || !c || !this.musicBuffer) return;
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
      if (this.muted || !c || !buffer || c.state !== "running") return;
      const source = c.createBufferSource();
      source.buffer = buffer;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      const gain = c.createGain();
      gain.gain.value = Math.max(0, Math.min(2, volume));
      source.connect(gain).connect(this.master);
      source.onended = () => this.playing.delete(source);
      this.playing.add(source);
      source.start();
    },
    // Off stops what is sounding, the music too, which comes back with the sound if its own
    // switch is on; the game's own events go on regardless.
    setMuted(muted) {
      this.muted = muted;
      if (muted) {
        for (const source of this.playing) source.stop();
        this.playing.clear();
      }
      this.music(this.musicOn);
    },
  };

  // The screen stays on while a level runs, that is while its clock ticks (once a second): a
  // pause, a dialog or the level's end stops the clock, and the lock goes soon after. The
  // browser drops it by itself while the page is hidden; the next tick takes it again.
  const awake = {
    lock: null,
    asked: false,
    timer: 0,
    tick() {
      clearTimeout(this.timer);
      this.timer = setTimeout(() => this.release(), 2500);
      if (this.asked || (this.lock && !this.lock.released) || !navigator.wakeLock) return;
      this.asked = true;
      navigator.wakeLock.request("screen").then(
        (lock) => {
          this.lock = lock;
          // The clock stopped while the browser was answering.
          if (!this.asked) this.release();
          this.asked = false;
        },
        () => {}  // refused (a hidden page, a policy): asked again once this run of the clock stops
      );
    },
    release() {
      this.asked = false;
      if (this.lock) this.lock.release().catch(() => {});
      this.lock = null;
    },
  };

  // A browser tab goes fullscreen at the first touch, where the browser allows it; an installed
  // game already is, and a player who leaves fullscreen is not pulled back in.
  const installed = window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches ||
    navigator.standalone === true;
  if (!installed && document.fullscreenEnabled) {
    const enter = () => {
      window.removeEventListener("pointerup", enter, true);
      if (!document.fullscreenElement) {
        document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
      }
    };
    window.addEventListener("pointerup", enter, true);
  }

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
    // What the sounds are played at: 0 while the sound is off.
    soundLevel() { return audio.muted ? 0 : audio.volume; },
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
    hoopsEvent(line) {
      const event = JSON.parse(line);
      hoops.events.push(event);
      if (event.ev === "text" && event.obj === "timeLabel") awake.tick();
    },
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
          : document.documentElement.requestFullscreen({ navigationUI: "hide" });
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

  function load() {
    fetchProgram()
      .then((bytes) => {
        Module.wasmBinary = bytes;
        const script = document.createElement("script");
        script.src = "hoops.js";
        document.body.appendChild(script);
      })
      .catch((error) => { status.textContent = "加载失败: " + error.message; });
  }

  // A page out of sight, turned sideways or without the focus holds the game still; the game's
  // own notice brings it back. Tests step the game themselves and pause it only on purpose.
  if (!manual) {
    const pause = () => { if (hoops.ready && !hoops.paused) hoops.pause(); };
    document.addEventListener("visibilitychange", () => { if (document.hidden) pause(); });
    window.addEventListener("blur", pause);
    sideways.addEventListener("change", () => { if (sideways.matches) pause(); });
  }

  const offline = "serviceWorker" in navigator && location.protocol !== "file:" ? navigator.serviceWorker : null;

  // A newer build that installed in the background while the last one played takes over before
  // this start loads anything, so that page, loader and program all come from one build. True
  // when the page reloads for it.
  async function takeOver() {
    if (!offline || !offline.controller) return false;
    const registration = await offline.getRegistration();
    if (!registration || !registration.waiting) {
      // A newer build may have taken over on this page's way in (the browser hands over once
      // the last page of the old one has gone).
      const mine = document.querySelector('meta[name="hoops-build"]');
      const active = registration && registration.active;
      if (!mine || !active) return false;
      const current = await new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = (event) => resolve(event.data);
        active.postMessage("build?", [channel.port2]);
        setTimeout(() => resolve(mine.content), 2000);
      });
      if (current === mine.content) return false;
      location.reload();
      return true;
    }
    const changed = new Promise((resolve) => offline.addEventListener("controllerchange", () => resolve(true), { once: true }));
    registration.waiting.postMessage("take-over");
    // The handover is local (no network); should it not come within seconds, this start goes on
    // with the build it has and the next one tries again.
    const took = await Promise.race([changed, new Promise((resolve) => setTimeout(() => resolve(false), 5000))]);
    if (took) location.reload();
    return took;
  }

  takeOver()
    .catch(() => false)
    .then((reloading) => {
      if (reloading) return;
      load();
      watchForBuilds();
    });

  // Registered once the handover is decided: its update check would queue the handover behind it.
  function watchForBuilds() {
    if (!offline) return;
    // The browser looks for a new sw.js at every start; a game left open looks again whenever
    // it comes back into view. Never through the HTTP cache.
    offline.register("sw.js", { updateViaCache: "none" }).then(
      (registration) => document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "visible") registration.update().catch(() => {});
      }),
      (error) => console.warn("no offline copy: " + error)
    );
  }
})();
