#include "frontend/desktop/desktop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/sound_player.h"
#include "frontend/audio/synth.h"
#include "frontend/desktop/log_printer.h"
#include "frontend/desktop/play_session.h"
#include "frontend/image/png.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/text/font_locator.h"
#include "frontend/text/text_rasterizer.h"

namespace frontend {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// A longer stall (a dragged window, a debugger) must not become one huge step.
constexpr double kMaxFrame = 0.1;
// How long a paused game away from the player sleeps between looks at its events.
constexpr int kAwayWaitMs = 100;
// Under the game's sounds.
constexpr float kMusicVolume = 0.5f;
// The frames a screenshot draws before its picture.
constexpr int kDrawnFrames = 30;

double seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

std::unique_ptr<Desktop> Desktop::create(const DesktopOptions& options, std::string& error,
                                         OpenFailure* failure) {
  std::unique_ptr<Desktop> d(new Desktop());
  d->window_ = Window::open(options.window, error, failure);
  if (!d->window_) return nullptr;
  engine::log::info(d->window_->description());

  std::optional<FontFile> font;
  if (!options.fontFile.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.fontFile, ec)) {
      error = "font file " + options.fontFile.string() + " not found";
      return nullptr;
    }
    font = FontFile{options.fontFile, 0};
  } else {
    font = locateInterfaceFont(error);
    if (!font) return nullptr;
  }
  d->text_ = TextRasterizer::open(*font, error);
  if (!d->text_) return nullptr;
  d->renderer_ = FrameRenderer::create(*d->text_, error);
  if (!d->renderer_) return nullptr;

  d->sounds_ = std::make_unique<SoundPlayer>(nullptr);
  d->musicOn_ = options.music;
  d->soundOn_ = !options.mute;
  d->volume_ = std::clamp(options.volume, 0.0f, 1.0f);
  d->english_ = options.english;
  d->englishOn_ = options.english && options.englishOn;
  d->renderer_->setTranslation(d->englishOn_ ? d->english_ : nullptr);
  if (!options.mute) d->openAudio();
  d->logPrinter_ = std::make_unique<LogPrinter>();
  return d;
}

void Desktop::openAudio() {
  if (audioTried_) return;
  audioTried_ = true;
  std::string audioError;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audioError = std::string("no audio driver: ") + SDL_GetError();
  } else {
    audioStarted_ = true;
    mixer_ = std::make_unique<Mixer>();
    if (!mixer_->open(audioError)) mixer_.reset();
  }
  if (!mixer_) {
    engine::log::warning("playing without sound (" + audioError + ")");
    return;
  }
  mixer_->setMasterVolume(volume_);
  sounds_->setMixer(mixer_.get());
  // Synthesised before play so the first basket does not stall; a muted run makes none.
  sounds_->preloadKnownClips();
  applyMusic();
}

void Desktop::applyMusic() {
  if (!mixer_) return;
  if (!musicOn_ || !sounds_->audible()) {
    mixer_->setMusic(nullptr);
    return;
  }
  if (mixer_->musicPlaying()) return;
  if (!music_)
    music_ = std::make_shared<const std::vector<float>>(synthesizeMusic(Mixer::kSampleRate));
  mixer_->setMusic(music_, kMusicVolume);
}

void Desktop::setMusic(bool on) {
  musicOn_ = on;
  applyMusic();
}

bool Desktop::audible() const { return sounds_->audible(); }

void Desktop::setMuted(bool muted) {
  soundOn_ = !muted;
  if (!muted) openAudio();
  if (!mixer_) return;
  if (muted) mixer_->stopAll();
  sounds_->setMixer(muted ? nullptr : mixer_.get());
  applyMusic();
}

PauseChoices Desktop::choices() const {
  PauseChoices c;
  c.sound = soundOn_;
  c.volume = volume_;
  c.music = musicOn_;
  c.fullscreen = window_->fullscreen();
  c.english = englishOn_;
  return c;
}

void Desktop::choose(const PauseChoices& wanted) {
  const PauseChoices before = choices();
  if (wanted.sound != before.sound) setMuted(!wanted.sound);
  volume_ = std::clamp(wanted.volume, 0.0f, 1.0f);
  if (mixer_) mixer_->setMasterVolume(volume_);
  if (wanted.music != before.music) setMusic(wanted.music);
  if (wanted.fullscreen && *wanted.fullscreen != before.fullscreen) window_->toggleFullscreen();
  // Without an English table there is only the one language.
  englishOn_ = english_ && wanted.english;
  renderer_->setTranslation(englishOn_ ? english_ : nullptr);
  if (choices() != before && onChoicesChanged) onChoicesChanged();
}

void Desktop::setSoundPaused(bool paused) {
  if (mixer_) mixer_->setPaused(paused);
}

bool Desktop::soundPaused() const { return mixer_ && mixer_->paused(); }

Desktop::~Desktop() {
  sounds_.reset();
  mixer_.reset();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  renderer_.reset();
  text_.reset();
  window_.reset();
}

void Desktop::attach(const DesktopRun& run) {
  run.app->events().addSink(logPrinter_.get());
  run.app->events().addSink(sounds_.get());
  run.app->events().addSink(&events_);
  run.app->setRenderHook([this, &run] { render(run, pointer_); });
}

void Desktop::detach(const DesktopRun& run) {
  run.app->setRenderHook(nullptr);
  run.app->events().removeSink(&events_);
  run.app->events().removeSink(sounds_.get());
  run.app->events().removeSink(logPrinter_.get());
  run.app->prefs().flush();
}

void Desktop::fitScreen(const DesktopRun& run) {
  run.app->setScreenSize(screenFor(window_->viewport(), run.app->screenSize().x));
}

void Desktop::render(const DesktopRun& run, std::optional<engine::vec2> pointer,
                     const PauseMenu* menu) {
  const Viewport v = window_->drawableViewport();
  FrameRenderer::Overlay overlay;
  overlay.events = &events_;
  overlay.menu = menu;
  if (run.host) {
    overlay.view = &hostView_;
    overlay.screen = run.host->screen();
  }
  renderer_->draw(*run.app, {v.width, v.height}, pointer, overlay);
}

void Desktop::play(const DesktopRun& run) {
  PlaySession session(*this, run);
  double last = seconds();
  for (;;) {
    const double start = seconds();
    const auto dt = static_cast<float>(std::clamp(start - last, 0.0, kMaxFrame));
    last = start;
    if (!session.step(dt)) break;
    // Out of the player's way there is nothing to hurry for: wake for the next event.
    if (session.away()) {
      SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
      continue;
    }
    // Without vsync (or on a faster display) hold the app's target rate.
    const int fps = run.app->time().targetFrameRate() > 0 ? run.app->time().targetFrameRate() : 60;
    const double left = 1.0 / fps - (seconds() - start);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
}

bool Desktop::screenshot(const DesktopRun& run, double secondsToRun,
                         const std::filesystem::path& file, std::string& error) {
  attach(run);
  pointer_.reset();
  // Only the last picture is read, so only the last frames are drawn: the ones the particles
  // of continuous effects (the fire behind a ball) build up over; the frames before them run
  // the game alone (drawing never changes the game).
  run.app->setRenderHook(nullptr);
  bool drawn = false;
  const int frames = std::max(1, static_cast<int>(std::lround(secondsToRun * 60.0)));
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    fitScreen(run);
    if (i == std::max(0, frames - kDrawnFrames)) {
      run.app->setRenderHook([this, &run, &drawn] {
        render(run, std::nullopt);
        drawn = true;
      });
    }
    if (run.frame) {
      run.frame(kFixedFrame);
    } else {
      run.app->frame(kFixedFrame);
    }
    if (run.app->quitRequested()) break;
  }
  // A run that quit early ends on the frame it quit in.
  if (!drawn) render(run, std::nullopt);
  const FrameTarget& target = renderer_->target();
  const Picture picture{target.width(), target.height(), target.readPixels()};
  detach(run);
  return writePng(file, picture, error);
}

}  // namespace frontend
