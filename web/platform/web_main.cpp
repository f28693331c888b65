// The game in a browser: WebGL 2 on the page's canvas, the first touch (or the mouse) as the
// pointer, Backspace as the back key, Escape and P the pause menu's, M the sound's switch, N the
// music's, Web Audio for sound; the player's choices kept in browser storage.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/bootstrap.h"
#include "app/player_options.h"
#include "app/stand_in_screens.h"
#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_input.h"
#include "frontend/audio/synth.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/input/input_router.h"
#include "frontend/input/viewport.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/ui/pause_menu.h"
#include "scenes/english_texts.h"
#include "web/platform/page_bridge.h"
#include "web/platform/page_events.h"
#include "web/platform/page_game.h"
#include "web/platform/web_sounds.h"
#include "web/text/font_text.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontFile = "/hoops/interface.ttf";
constexpr const char* kDataDir = "/hoops/data";
constexpr float kFixedFrame = 1.0f / 60.0f;
// A longer stall (a hidden tab, a debugger) must not become one huge step.
constexpr double kMaxFrame = 0.1;

std::optional<std::string> query(const char* name) {
  char* v = hoops_query(name);
  if (!v) return std::nullopt;
  std::string out(v);
  std::free(v);
  return out;
}

class WebGame {
 public:
  bool start(std::string& error);
  void frame(float dt);
  bool manual() const { return manual_; }
  engine::App& app() { return game_->app(); }
  const frontend::PauseMenu& menu() const { return menu_; }
  const frontend::FrameRenderer& renderer() const { return *renderer_; }
  /// An engine screen point in the page's CSS pixels (origin top left).
  engine::vec2 toPage(engine::vec2 screen) const;
  /// Holds the game still under the pause menu (the page hid, turned or lost focus, or the
  /// player asked), or lets it run on; the menu's resume button also lets it run on.
  void setPaused(bool paused);
  bool paused() const { return menu_.isOpen(); }

 private:
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  void fitCanvas();
  engine::vec2 toScreen(double cssX, double cssY) const;
  void firstGesture();
  void render();
  /// Switches the music loop on or off.
  void setMusic(bool on);
  /// The player's choices as the pause menu shows them.
  frontend::PauseChoices choices() const;
  /// Applies the player's choices, and keeps them in browser storage when any changed.
  void choose(const frontend::PauseChoices& choices);
  /// Does what a button of the pause menu says.
  void act(frontend::PauseAction action);
  /// Screen pixels the page keeps clear at the top and bottom (a notch, a home bar).
  engine::ScreenInsets safeInsets() const;

  std::unique_ptr<hoops::Game> game_;
  std::unique_ptr<web::FontText> text_;
  std::unique_ptr<frontend::FrameRenderer> renderer_;
  std::unique_ptr<hoops::StandInScreens> screens_;
  std::unique_ptr<frontend::InputRouter> router_;
  frontend::HostScreenView hostView_;
  frontend::PauseMenu menu_;
  scenes::EnglishTexts english_;
  hoops::PlayerOptions kept_;  ///< the player's choices as browser storage keeps them
  web::PageEvents pageEvents_;
  web::WebSounds sounds_;
  frontend::Viewport viewport_;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  double pixelRatio_ = 1;
  long touchId_ = -1;  ///< the touch that is the pointer; -1: none
  bool gesture_ = false;
  bool manual_ = false;
  bool music_ = true;
  bool musicUploaded_ = false;
  bool sound_ = true;
  float volume_ = 1;
  bool englishOn_ = false;
};

bool WebGame::start(std::string& error) {
  std::ifstream font(kFontFile, std::ios::binary);
  text_ = web::FontText::open(std::vector<unsigned char>(std::istreambuf_iterator<char>(font), {}),
                              error);
  if (!text_) return false;

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = false;
  attrs.depth = false;  // every frame is drawn into the renderer's own framebuffer
  attrs.antialias = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) {
    error = "this browser offers no WebGL 2";
    return false;
  }
  emscripten_webgl_make_context_current(context);

  // ?manual=1: the page steps fixed frames itself (tests and pictures); nobody answers the host.
  manual_ = query("manual").value_or("") == "1";
  // What the player chose in the menu before; the address's ?music= and ?lang= win for a visit.
  if (char* text = hoops_kept_options()) {
    kept_ = hoops::parsePlayerOptions(text, "the page's kept options");
    std::free(text);
  }
  sound_ = kept_.sound;
  volume_ = kept_.volume;
  music_ = kept_.music && query("music").value_or("") != "0";
  // Chinese unless the player asked for English: never guessed from the browser's language.
  const std::string lang = query("lang").value_or("");
  englishOn_ = lang == "en" || (lang != "zh" && kept_.english);
  hoops::LaunchOptions launch;
  // Names the record in browser storage (web/storage); the folder itself is in memory.
  launch.dataDir = kDataDir;
  launch.settings.host.autoConfirm = manual_;
  game_ = std::make_unique<hoops::Game>(launch);
  engine::App& app = game_->app();
  app.events().addSink(&pageEvents_);
  app.events().addSink(&sounds_);
  app.setLinkOpener([](const std::string& url) { hoops_open_link(url.c_str()); });

  renderer_ = frontend::FrameRenderer::create(*text_, error);
  if (!renderer_) return false;
  renderer_->setTranslation(englishOn_ ? &english_ : nullptr);
  hoops_sound(sound_ ? 1 : 0, volume_);
  screens_ = std::make_unique<hoops::StandInScreens>(game_->host(), app);
  router_ = std::make_unique<frontend::InputRouter>(app, screens_.get(), &hostView_);
  router_->setMenu(&menu_);
  router_->onMenuAction = [this](frontend::PauseAction action) { act(action); };
  menu_.setChoices(choices());
  app.setRenderHook([this] { render(); });

  const std::string scene = query("scene").value_or("");
  if (!game_->open(scene)) {
    error = "unknown scene '" + scene + "'";
    return false;
  }
  emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
  emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
  emscripten_set_mousemove_callback(kCanvas, this, true, onMouse);
  emscripten_set_mouseup_callback(kCanvas, this, true, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
  fitCanvas();
  return true;
}

void WebGame::fitCanvas() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  // Draw at the screen's own pixel density so text and edges stay sharp on a phone.
  pixelRatio_ = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
  if (w != canvasWidth_ || h != canvasHeight_) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    canvasWidth_ = w;
    canvasHeight_ = h;
  }
  viewport_ = frontend::Viewport::fit(w, h);
  engine::App& app = game_->app();
  app.setScreenSize(frontend::screenFor(viewport_, app.screenSize().x));
  app.setSafeInsets(safeInsets());
}

engine::ScreenInsets WebGame::safeInsets() const {
  if (viewport_.height <= 0) return {};
  // The bands are the page's; bars above or below the game already keep it clear of them.
  const double perPixel = game_->app().screenSize().y / viewport_.height;
  const double top = hoops_safe_inset(0) * pixelRatio_ - viewport_.y;
  const double bottom = hoops_safe_inset(1) * pixelRatio_ - viewport_.bottom(canvasHeight_);
  return {static_cast<float>(std::max(0.0, top) * perPixel),
          static_cast<float>(std::max(0.0, bottom) * perPixel)};
}

void WebGame::setPaused(bool paused) {
  if (paused == menu_.isOpen()) return;
  if (paused) {
    menu_.setChoices(choices());
    menu_.open();
    // What the game wrote is kept now: the player may not come back.
    game_->app().prefs().flush();
    if (touchId_ >= 0) {
      router_->release(router_->pointer().value_or(engine::vec2(0, 0)));
      touchId_ = -1;
    }
  } else {
    menu_.close();
  }
  hoops_set_audio_paused(paused ? 1 : 0);
  hoops_page_paused(paused ? 1 : 0);
}

void WebGame::setMusic(bool on) {
  music_ = on;
  if (on && !musicUploaded_) {
    musicUploaded_ = true;
    const std::vector<float> loop = frontend::synthesizeMusic(web::WebSounds::kSampleRate);
    hoops_upload_music(loop.data(), static_cast<int>(loop.size()), web::WebSounds::kSampleRate);
  }
  hoops_music(on ? 1 : 0);
}

frontend::PauseChoices WebGame::choices() const {
  frontend::PauseChoices c;
  c.sound = sound_;
  c.volume = volume_;
  c.music = music_;
  if (const int fullscreen = hoops_fullscreen(); fullscreen >= 0) c.fullscreen = fullscreen == 1;
  c.english = englishOn_;
  return c;
}

void WebGame::choose(const frontend::PauseChoices& wanted) {
  const frontend::PauseChoices before = choices();
  sound_ = wanted.sound;
  volume_ = std::clamp(wanted.volume, 0.0f, 1.0f);
  hoops_sound(sound_ ? 1 : 0, volume_);
  if (wanted.music != music_) setMusic(wanted.music);
  if (wanted.fullscreen && before.fullscreen && *wanted.fullscreen != *before.fullscreen)
    hoops_toggle_fullscreen();
  englishOn_ = wanted.english;
  renderer_->setTranslation(englishOn_ ? &english_ : nullptr);
  // Only what the player changed is kept: a visit's ?music= or ?lang= stays that visit's. The
  // page's fullscreen comes and goes with the browser (Escape leaves it) and is not kept.
  const hoops::PlayerOptions was = kept_;
  if (sound_ != before.sound) kept_.sound = sound_;
  if (volume_ != before.volume) kept_.volume = volume_;
  if (music_ != before.music) kept_.music = music_;
  if (englishOn_ != before.english) kept_.english = englishOn_;
  if (kept_ != was) hoops_keep_options(hoops::playerOptionsJson(kept_).c_str());
  menu_.setChoices(choices());
}

void WebGame::act(frontend::PauseAction action) {
  switch (action) {
    case frontend::PauseAction::Resume:
      setPaused(false);
      break;
    case frontend::PauseAction::Quit:
      // The phone's way out: the game asks whether to quit, as for the back key.
      setPaused(false);
      router_->back();
      break;
    default:
      choose(frontend::afterAction(choices(), action));
      break;
  }
}

engine::vec2 WebGame::toScreen(double cssX, double cssY) const {
  return frontend::windowToScreen(
      {static_cast<float>(cssX * pixelRatio_), static_cast<float>(cssY * pixelRatio_)}, viewport_,
      game_->app().screenSize());
}

engine::vec2 WebGame::toPage(engine::vec2 screen) const {
  const engine::vec2 logical = game_->app().screenSize();
  const float x =
      static_cast<float>(viewport_.x) + screen.x / logical.x * static_cast<float>(viewport_.width);
  const float y = static_cast<float>(viewport_.y) +
                  (1.0f - screen.y / logical.y) * static_cast<float>(viewport_.height);
  return engine::vec2(x, y) / static_cast<float>(pixelRatio_);
}

void WebGame::firstGesture() {
  if (gesture_) return;
  gesture_ = true;
  hoops_resume_audio();
  if (music_) setMusic(true);
}

EM_BOOL WebGame::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& g = *static_cast<WebGame*>(self);
  g.firstGesture();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const engine::vec2 at = g.toScreen(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && g.touchId_ < 0) {
      g.touchId_ = t.identifier;
      g.router_->press(at);
    } else if (t.identifier == g.touchId_) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        g.router_->move(at);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        g.router_->release(at);
        g.touchId_ = -1;
      }
    }
  }
  return true;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL WebGame::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& g = *static_cast<WebGame*>(self);
  const engine::vec2 at = g.toScreen(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    g.router_->move(at);
  } else if (e->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    g.firstGesture();
    g.router_->press(at);
  } else if (e->button == 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) {
    g.router_->release(at);
  }
  return true;
}

EM_BOOL WebGame::onKey(int /*type*/, const EmscriptenKeyboardEvent* e, void* self) {
  auto& g = *static_cast<WebGame*>(self);
  const std::string key = e->key;
  if (e->repeat) return key == "Backspace";  // Backspace must not take the browser back a page
  if (e->ctrlKey || e->altKey || e->metaKey) return false;  // the browser's own shortcuts
  if (key == "m" || key == "M") {
    g.act(frontend::PauseAction::Sound);
    return true;
  }
  if (key == "n" || key == "N") {
    g.act(frontend::PauseAction::Music);
    return true;
  }
  if (key == "Escape" || key == "p" || key == "P") {
    g.setPaused(!g.paused());
    return true;
  }
  if (key != "Backspace") return false;
  g.router_->back();
  return true;
}

void WebGame::render() {
  frontend::FrameRenderer::Overlay overlay;
  overlay.view = &hostView_;
  overlay.screen = screens_->screen();
  overlay.menu = &menu_;
  renderer_->draw(game_->app(),
                  {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)},
                  router_->pointer(), overlay);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, canvasWidth_, canvasHeight_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer_->target().blitToWindow(viewport_.x, viewport_.bottom(canvasHeight_));
}

void WebGame::frame(float dt) {
  fitCanvas();
  if (menu_.isOpen()) {
    // No game time passes; the picture (with the menu) follows the page's size, and the menu
    // the page's fullscreen, which the browser changes when it will.
    menu_.setChoices(choices());
    render();
    return;
  }
  game_->frame(dt);
  if (game_->app().quitRequested()) {
    emscripten_cancel_main_loop();
    hoops_quit();
  }
}

WebGame* theGame = nullptr;
double lastFrame = 0;

void browserFrame() {
  const double now = emscripten_get_now() / 1000.0;
  const auto dt = static_cast<float>(std::clamp(now - lastFrame, 0.0, kMaxFrame));
  lastFrame = now;
  theGame->frame(dt);
  hoops_frame_cost(emscripten_get_now() - now * 1000.0);
}

}  // namespace

engine::App* web::pageApp() { return theGame ? &theGame->app() : nullptr; }

const frontend::PauseMenu* web::pageMenu() { return theGame ? &theGame->menu() : nullptr; }

engine::vec2 web::toPagePixels(engine::vec2 screen) { return theGame->toPage(screen); }

extern "C" {

/// Runs `frames` frames of exactly 1/60 s at once (the page's tests and pictures).
EMSCRIPTEN_KEEPALIVE void hoops_step(int frames) {
  for (int i = 0; i < frames && theGame; ++i) theGame->frame(kFixedFrame);
}

/// Pauses (1) or resumes (0) the game, as the page does when it hides, turns or loses focus.
EMSCRIPTEN_KEEPALIVE void hoops_set_paused(int paused) {
  if (theGame) theGame->setPaused(paused != 0);
}

/// The last picture's RGBA pixels, rows top to bottom, in a buffer the caller frees; its size
/// goes to `width` and `height`.
EMSCRIPTEN_KEEPALIVE std::uint8_t* hoops_read_frame(int* width, int* height) {
  if (!theGame) return nullptr;
  const frontend::FrameTarget& target = theGame->renderer().target();
  const std::vector<std::uint8_t> pixels = target.readPixels();
  *width = target.width();
  *height = target.height();
  auto* out = static_cast<std::uint8_t*>(std::malloc(pixels.size()));
  std::copy(pixels.begin(), pixels.end(), out);
  return out;
}

}  // extern "C"

int main() {
  static WebGame game;
  std::string error;
  if (!game.start(error)) {
    engine::log::error("hoops: " + error);
    std::fprintf(stderr, "hoops: %s\n", error.c_str());
    return 1;
  }
  theGame = &game;
  hoops_started();
  if (!game.manual()) {
    lastFrame = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(browserFrame, 0, false);
  }
  return 0;
}
