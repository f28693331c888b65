// The probes' page side, run after the tests' build of the program: where a player would touch
// a named object, and a scoring swipe from what the screen shows.
"use strict";

// {x, y} in CSS pixels, or null.
window.hoops.touchPoint = function (name) {
  const text = Module.allocateUTF8(name);
  const xy = Module._malloc(8);
  const found = Module._hoops_touch_point(text, xy);
  const out = found ? { x: Module.HEAPF32[xy >> 2], y: Module.HEAPF32[(xy >> 2) + 1] } : null;
  Module._free(xy);
  Module._free(text);
  return out;
};

// Where the pause menu's button `name` is drawn: {x, y} in CSS pixels, or null.
const MENU_ACTIONS = ["resume", "sound", "quieter", "louder", "music", "fullscreen", "language", "quit"];
window.hoops.menuPoint = function (name) {
  const xy = Module._malloc(8);
  const found = Module._hoops_menu_point(MENU_ACTIONS.indexOf(name), xy);
  const out = found ? { x: Module.HEAPF32[xy >> 2], y: Module.HEAPF32[(xy >> 2) + 1] } : null;
  Module._free(xy);
  return out;
};

// {press, release, frames}, or null.
window.hoops.planShot = function () {
  const out = Module._malloc(20);
  const found = Module._hoops_plan_shot(out);
  const f = Module.HEAPF32.subarray(out >> 2, (out >> 2) + 5);
  const plan = found ? { press: { x: f[0], y: f[1] }, release: { x: f[2], y: f[3] }, frames: f[4] } : null;
  Module._free(out);
  return plan;
};
