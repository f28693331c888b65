#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/host_messages.h"
#include "engine/clock/wall_clock.h"
#include "engine/events/events.h"
#include "engine/fader/fader.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/random/random.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace engine {

class Component;
class Physics;
class PreferenceStore;

using SceneBuilder = std::function<void(Scene&)>;

/// A background scene load; done once the scene has been swapped in.
class AsyncLoad {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.9f; }

 private:
  friend class App;
  bool done_ = false;
};

/// Screen pixels at the top and bottom that a notch, a camera cut-out or a home bar covers.
struct ScreenInsets {
  float top = 0;
  float bottom = 0;
};

struct AppOptions {
  std::filesystem::path dataDir;  ///< empty: preferences stay in memory
  std::uint64_t seed = 1;
  vec2 screenSize{1080, 1920};
};

/// One running game: its scenes, clock, input, physics, preferences and event hub. Owns the
/// frame loop; see frame() for the order of one frame.
class App {
 public:
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// The app whose frame is running on this thread (or the one most recently created on it);
  /// log lines go there. Null on any other thread (a host's), whose lines go to the log sink
  /// instead, since nothing of an app may be touched from outside its thread.
  static App* current() { return current_; }

  // Scenes.
  /// Registers a scene builder; its index is the registration order.
  void registerScene(std::string name, SceneBuilder builder);
  /// Loads a scene by name at the end of this frame. Unknown names log an error.
  void loadScene(std::string_view name);
  void loadScene(int index);
  /// Loads at the end of the next frame; the result reports when it is done.
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  /// Builds the named scene now (before the first frame or from tests).
  bool loadSceneNow(std::string_view name);
  Scene& activeScene() { return *active_; }
  Scene& keptScene() { return *kept_; }
  int sceneIndex(std::string_view name) const;
  std::vector<std::string> sceneNames() const;

  /// First live, active object called `name` in the loaded scenes (kept ones included).
  GameObject* find(std::string_view name) const;
  /// Every live object (active or not) of the loaded scenes, in creation order.
  template <class F>
  void forEachObject(F&& f) const {
    for (const Scene* s : {kept_.get(), active_.get()}) {
      for (const auto& o : s->objects()) {
        if (o->alive()) f(*o);
      }
    }
  }

  // Frame loop.
  /// Runs one frame of `unscaledDt` seconds.
  void frame(float unscaledDt);
  /// Called in the render phase (the desktop and the web page draw here).
  void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
  /// Called at the start of each frame, once the clock has advanced and before host messages
  /// (the runner applies its scenario lines here, so that they carry this frame's time).
  void setFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }

  // Services.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Events& events() { return events_; }
  Random& random() { return random_; }
  WallClock& clock() { return clock_; }
  PreferenceStore& prefs() { return *prefs_; }
  Physics& physics() { return *physics_; }
  Fader& fader() { return fader_; }
  HostMessageQueue& hostMessages() { return hostMessages_; }
  /// Replaces how a host message reaches the game (the SDK narrows it to its listener).
  void setHostMessageHandler(std::function<void(const HostMessage&)> handler) {
    hostHandler_ = std::move(handler);
  }
  /// Delivers a message to `object`'s operation `method` (the default handler).
  void deliverToObject(const HostMessage& message);

  vec2 screenSize() const { return screenSize_; }
  /// The screen was resized (a window, a phone's page): the UI canvas takes the new aspect and
  /// every UI element keeps its anchored position, so what is anchored to an edge stays there.
  void setScreenSize(vec2 size);
  /// The UI canvas of the current screen (Canvas::sizeFor).
  vec2 canvasSize() const;
  const ScreenInsets& safeInsets() const { return safeInsets_; }
  /// New insets of the screen's safe area; UI elements keep their anchored positions.
  void setSafeInsets(ScreenInsets insets);

  /// Time scale with a `timescale` event when it changes.
  void setTimeScale(float scale);

  /// Opens an http(s) address through the link opener; anything else is refused with an error.
  void openUrl(std::string_view url);
  void setLinkOpener(std::function<void(const std::string&)> opener) {
    linkOpener_ = std::move(opener);
  }
  /// Ends the run after this frame.
  void quit();
  bool quitRequested() const { return quit_; }

  // Used by components and objects; not for game code.
  RoutineScheduler& routines() { return routines_; }
  void invoke(Component& owner, const struct Operation& op, float seconds);
  void destroyAfter(GameObject& object, float seconds);
  void registerComponent(Component& component);
  /// A component may have become ready for its first-frame hook (it woke, or its object was
  /// activated); the next frame looks for those.
  void noteStartable() { startsDue_ = true; }
  void scheduleFree() { needsFree_ = true; }
  bool building() const { return building_ > 0; }
  void beginBuild() { ++building_; }
  void endBuild();
  void keep(GameObject& root);

 private:
  struct DelayedCall;
  struct DestroyTimer;
  struct PendingLoad;

  void runPhysics();
  void runUi();
  void runDelayed();
  void freeDestroyed();
  void switchScene(int index);
  /// Runs `change` (of the screen or its insets) with every UI element's anchored position kept.
  void relayout(const std::function<void()>& change);

  AppOptions options_;
  Time time_;
  Input input_;
  Events events_;
  Random random_;
  WallClock clock_;
  Fader fader_;
  HostMessageQueue hostMessages_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Physics> physics_;
  vec2 screenSize_;
  ScreenInsets safeInsets_;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> scenes_;
  std::unique_ptr<Scene> kept_;
  std::unique_ptr<Scene> active_;
  std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;

  // Components by the per-frame pass that calls them, in creation order; components that
  // have not had their first-frame hook yet.
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> unstarted_;
  std::vector<Component*> awakeQueue_;
  RoutineScheduler routines_{time_};
  std::vector<DelayedCall> delayed_;
  std::vector<DestroyTimer> destroyTimers_;
  int building_ = 0;
  bool needsFree_ = false;
  bool startsDue_ = false;
  bool quit_ = false;
  Handle<GameObject> uiPressed_;

  static inline thread_local App* current_ = nullptr;
  std::function<void()> renderHook_;
  std::function<void()> frameStartHook_;
  std::function<void(const HostMessage&)> hostHandler_;
  std::function<void(const std::string&)> linkOpener_;
};

}  // namespace engine
