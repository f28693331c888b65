#pragma once

// The page's JavaScript that the game calls (web/platform/page_bridge.js).
extern "C" {
/// A query parameter of the page's address in a buffer the caller frees; null when absent.
char* hoops_query(const char* name);
/// Opens an address (already filtered to http(s)) in a new tab.
void hoops_open_link(const char* url);
/// The game is running: the page hides its loading bar.
void hoops_started();
/// The game has ended (the player confirmed the exit).
void hoops_quit();
/// Milliseconds one frame's work took (game, render and hand-over), for the page's figures.
void hoops_frame_cost(double ms);
/// One engine event as a JSON line, for the page's tests and debug view.
void hoops_page_event(const char* line);
/// Starts the page's audio context; browsers allow that only from a player's gesture.
void hoops_resume_audio();
/// Hands the page one sound's mono samples at `rate`, kept by `kind`.
void hoops_upload_sound(int kind, const float* samples, int count, int rate);
/// Plays a sound handed over before, at `volume`.
void hoops_play_sound(int kind, float volume);
}
