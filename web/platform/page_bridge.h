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
/// Plays a sound handed over before, at `volume` and `pitch` (its playing speed).
void hoops_play_sound(int kind, float volume, float pitch);
/// Hands the page the music loop's mono samples at `rate`.
void hoops_upload_music(const float* samples, int count, int rate);
/// Starts (1) or stops (0) the music loop.
void hoops_music(int on);
/// Holds the page's sound still (1) or lets it play on (0).
void hoops_set_audio_paused(int paused);
/// Tells the page whether the game is paused (for its figures and tests).
void hoops_page_paused(int paused);
/// Sets the sound on (1) or off (0) and the volume of all of it (0 to 1).
void hoops_sound(int on, float volume);
/// Whether the page is fullscreen (1) or not (0); -1 when the browser offers no fullscreen.
int hoops_fullscreen();
/// Asks the browser to take the page fullscreen, or out of it.
void hoops_toggle_fullscreen();
/// The player's options kept in browser storage (JSON) in a buffer the caller frees; null when
/// none are kept or storage is refused.
char* hoops_kept_options();
/// Keeps the player's options (JSON) in browser storage; refused storage is only logged.
void hoops_keep_options(const char* json);
/// The page's safe-area inset in CSS pixels: 0 top, 1 bottom.
double hoops_safe_inset(int edge);
}
