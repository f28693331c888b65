// What the game asks of its page (web/page/hoops-page.js sets the Module.hoops* members).
mergeInto(LibraryManager.library, {
  // A query parameter of the page's address, in a buffer the caller frees; null when absent.
  hoops_query: function (name) {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name));
    return v === null ? 0 : allocateUTF8(v);
  },
  hoops_open_link: function (url) {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  },
  hoops_started: function () {
    if (Module.hoopsStarted) Module.hoopsStarted();
  },
  hoops_quit: function () {
    if (Module.hoopsQuit) Module.hoopsQuit();
  },
  hoops_frame_cost: function (ms) {
    if (Module.hoopsFrameCost) Module.hoopsFrameCost(ms);
  },
  hoops_page_event: function (line) {
    if (Module.hoopsEvent) Module.hoopsEvent(UTF8ToString(line));
  },
  hoops_resume_audio: function () {
    if (Module.hoopsAudio) Module.hoopsAudio.resume();
  },
  hoops_upload_sound: function (kind, samples, count, rate) {
    if (Module.hoopsAudio) Module.hoopsAudio.upload(kind, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
  },
  hoops_play_sound: function (kind, volume, pitch) {
    if (Module.hoopsAudio) Module.hoopsAudio.play(kind, volume, pitch);
  },
  hoops_upload_music: function (samples, count, rate) {
    if (Module.hoopsAudio) Module.hoopsAudio.uploadMusic(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
  },
  hoops_music: function (on) {
    if (Module.hoopsAudio) Module.hoopsAudio.music(on !== 0);
  },
  hoops_set_audio_paused: function (paused) {
    if (Module.hoopsAudio) Module.hoopsAudio.hold(paused !== 0);
  },
  hoops_page_paused: function (paused) {
    if (Module.hoopsPaused) Module.hoopsPaused(paused !== 0);
  },
  hoops_sound: function (on, volume) {
    if (Module.hoopsAudio) Module.hoopsAudio.level(on !== 0, volume);
  },
  hoops_fullscreen: function () {
    return Module.hoopsFullscreen ? Module.hoopsFullscreen.state() : -1;
  },
  hoops_toggle_fullscreen: function () {
    if (Module.hoopsFullscreen) Module.hoopsFullscreen.toggle();
  },
  hoops_kept_options: function () {
    const text = Module.hoopsOptions ? Module.hoopsOptions.load() : null;
    return text === null ? 0 : allocateUTF8(text);
  },
  hoops_keep_options: function (json) {
    if (Module.hoopsOptions) Module.hoopsOptions.keep(UTF8ToString(json));
  },
  hoops_safe_inset: function (edge) {
    return Module.hoopsSafeInset ? Module.hoopsSafeInset(edge) : 0;
  },
});
