#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/desktop/event_overlay.h"
#include "frontend/desktop/window.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/ui/pause_view.h"

namespace engine {
class App;
class Translation;
}  // namespace engine

namespace frontend {

class FrameRenderer;
class LogPrinter;
class PauseMenu;
class Mixer;
class SoundPlayer;
class TextRasterizer;

struct DesktopOptions {
  WindowOptions window;
  bool mute = false;
  bool music = true;  ///< the music loop under the game's sounds (N switches it)
  float volume = 1;   ///< of everything heard, 0 to 1
  /// The interface's English (it must outlive the desktop); null: Chinese only.
  engine::Translation* english = nullptr;
  bool englishOn = false;          ///< the interface starts in English
  std::filesystem::path fontFile;  ///< empty: WenQuanYi Micro Hei through fontconfig
};

/// What the desktop drives each frame.
struct DesktopRun {
  engine::App* app = nullptr;
  /// Runs one frame of `dt` unscaled seconds (default: app->frame). The app's render hook is
  /// the desktop's while it runs.
  std::function<void(float dt)> frame;
  /// The stand-in host's own screens; null: none.
  HostScreens* host = nullptr;
};

/// The desktop game: window, renderer, text, sound and mouse input around one engine app.
class Desktop {
 public:
  /// Opens everything; null with `error` set (no display, no GL 3.3, font missing) and
  /// `failure`, when given, telling a missing display from the rest. A missing sound device is
  /// not an error: the game runs silent and says so in the log.
  static std::unique_ptr<Desktop> create(const DesktopOptions& options, std::string& error,
                                         OpenFailure* failure = nullptr);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  /// Plays until the app quits or the window is closed, at the display's rate (or the app's
  /// target frame rate without vsync); flushes the preference store before returning.
  void play(const DesktopRun& run);
  /// Runs `seconds` of frames at exactly 1/60 s (at least one), then writes the last picture
  /// to `file` as a PNG. False with `error` set when the file cannot be written.
  bool screenshot(const DesktopRun& run, double seconds, const std::filesystem::path& file,
                  std::string& error);

  Window& window() { return *window_; }
  const Window& window() const { return *window_; }
  FrameRenderer& renderer() { return *renderer_; }
  SoundPlayer& sounds() { return *sounds_; }
  /// Whether an audio device is playing the sounds (false when muted or without a device).
  bool audible() const;
  /// Mutes or unmutes; unmuting opens the sound device if the game started muted.
  void setMuted(bool muted);
  /// Switches the music loop on or off; it plays only while the sound is on too.
  void setMusic(bool on);
  bool musicOn() const { return musicOn_; }
  /// The player's choices as the pause menu shows them.
  PauseChoices choices() const;
  /// Applies the player's choices (sound, volume, music, fullscreen, language), then tells
  /// onChoicesChanged when any changed.
  void choose(const PauseChoices& choices);
  /// Called after each change of the player's choices (to keep them).
  std::function<void()> onChoicesChanged;
  /// Holds the sounds still while the game is paused, or lets them play on.
  void setSoundPaused(bool paused);
  bool soundPaused() const;

 private:
  friend class PlaySession;
  Desktop() = default;
  void openAudio();
  /// Plays or stops the loop as the music switch and the sound switch say.
  void applyMusic();
  void attach(const DesktopRun& run);
  void detach(const DesktopRun& run);
  /// Draws a picture of `run`, with `menu` (when given and open) over it.
  void render(const DesktopRun& run, std::optional<engine::vec2> pointer,
              const PauseMenu* menu = nullptr);
  /// Gives the app's screen the aspect of the window's game area (its width stays).
  void fitScreen(const DesktopRun& run);

  std::unique_ptr<Window> window_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<SoundPlayer> sounds_;
  std::unique_ptr<LogPrinter> logPrinter_;
  HostScreenView hostView_;
  EventOverlay events_;
  std::optional<engine::vec2> pointer_;
  bool audioStarted_ = false;
  bool musicOn_ = true;
  bool soundOn_ = true;
  float volume_ = 1;
  engine::Translation* english_ = nullptr;
  bool englishOn_ = false;
  std::shared_ptr<const std::vector<float>> music_;
  bool audioTried_ = false;
};

}  // namespace frontend
