/*
 * Runs the engine's main loop and owns what it works on: the active scene, the set of objects kept
 * across loads, physics, preferences, and the queues of delayed calls and scene loads. Components
 * register into one list per kind of hook, and frame() walks those lists in a fixed order. The
 * lists hold raw pointers, so destruction only marks objects dead; freeDestroyed later purges the
 * lists and then frees the memory. Scene loads are likewise queued and carried out at the end of a
 * frame, when no hook is running.
 */
#include "engine/app/app.h"

#include <algorithm>
#include <string>

#include "engine/app/web_address.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace engine {

// A call waiting for its time. The operation is held by pointer, so it must outlive the call; a
// null op marks a call that has run and can be erased.
struct App::DelayedCall {
  Handle<Component> owner;
  const Operation* op;
  double due;
  std::uint64_t pass;
};

struct App::DestroyTimer {
  Handle<GameObject> object;
  double due;
};

// A requested load. Plain loads have notBeforeFrame 0 and no handle; background loads carry both.
struct App::PendingLoad {
  int index;
  std::int64_t notBeforeFrame;
  std::shared_ptr<AsyncLoad> handle;
};

namespace {
// At 0.02 s a step, one frame simulates at most 0.2 s of game time.
constexpr int kMaxPhysicsStepsPerFrame = 10;
}  // namespace

// Starts with an empty, unnamed active scene of index -1, so active_ is not null before the first
// load. An empty data directory passes an empty file path to the preference store; a directory
// that cannot be made is logged and construction goes on.
App::App(AppOptions options)
    : options_(std::move(options)), random_(options_.seed), screenSize_(options_.screenSize) {
  current_ = this;
  std::filesystem::path prefsFile;
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
      log::error("cannot create data directory " + options_.dataDir.string() + ": " + ec.message());
    prefsFile = options_.dataDir / "prefs.sqlite";
  }
  prefs_ = std::make_unique<PreferenceStore>(prefsFile, &events_);
  physics_ = std::make_unique<Physics>(*this);
  kept_ = std::make_unique<Scene>(*this, "kept", -1);
  active_ = std::make_unique<Scene>(*this, "", -1);
  hostHandler_ = [this](const HostMessage& m) { deliverToObject(m); };
}

vec2 App::canvasSize() const { return Canvas::sizeFor(screenSize_); }

// Changes the layout size while each rect keeps its anchored position: the positions are read
// under the old size and written back under the new one, so the change must happen between the two
// loops.
void App::relayout(const std::function<void()>& change) {
  std::vector<std::pair<RectTransform*, vec2>> kept;
  forEachObject([&](GameObject& o) {
    if (RectTransform* r = o.rectTransform()) kept.emplace_back(r, r->anchoredPosition());
  });
  change();
  for (auto& [rect, position] : kept) rect->setAnchoredPosition(position);
}

void App::setScreenSize(vec2 size) {
  // Written as a negation so that NaN, which fails each comparison, is refused too.
  if (!(size.x > 0 && size.y > 0)) {
    log::warning("screen size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                 " ignored");
    return;
  }
  if (size == screenSize_) return;
  relayout([&] { screenSize_ = size; });
}

void App::setSafeInsets(ScreenInsets insets) {
  // An inset takes at most a quarter of the height, 500 of 2000. The comparison below uses the
  // clamped values, so repeating an oversized inset causes no second relayout.
  insets.top = std::clamp(insets.top, 0.0f, screenSize_.y * 0.25f);
  insets.bottom = std::clamp(insets.bottom, 0.0f, screenSize_.y * 0.25f);
  if (insets.top == safeInsets_.top && insets.bottom == safeInsets_.bottom) return;
  relayout([&] { safeInsets_ = insets; });
}

App::~App() {
  // Destroy hooks that look up the current app must find this one, even if another app ran last.
  current_ = this;
  hostMessages_.close();
  // Objects first: their destroy hooks still reach physics and preferences.
  active_.reset();
  kept_.reset();
  // These lists still hold pointers to the components just destroyed; they are emptied without
  // being followed.
  routines_.clear();
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  unstarted_.clear();
  physics_.reset();
  prefs_.reset();
  if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void App::registerScene(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

// Returns -1 for an unknown name. If a name was registered twice, the first registration wins.
int App::sceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> App::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& s : scenes_) names.push_back(s.name);
  return names;
}

void App::loadScene(std::string_view name) {
  const int index = sceneIndex(name);
  if (index < 0) {
    log::error("load of unknown scene '" + std::string(name) + "' ignored");
    return;
  }
  loadScene(index);
}

// Only queues the request. The switch comes at the end of a frame, so the component that asks for
// it stays valid until its hook returns.
void App::loadScene(int index) {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) {
    log::error("load of unknown scene index " + std::to_string(index) + " ignored");
    return;
  }
  pendingLoads_.push_back(std::make_unique<PendingLoad>(PendingLoad{index, 0, nullptr}));
}

std::shared_ptr<AsyncLoad> App::loadSceneAsync(std::string_view name) {
  auto handle = std::make_shared<AsyncLoad>();
  const int index = sceneIndex(name);
  if (index < 0) {
    log::error("background load of unknown scene '" + std::string(name) + "' ignored");
    return handle;
  }
  // Asked for in frame 10, the load waits at least until the end of frame 11, so the caller has a
  // frame in which the handle is not yet done.
  pendingLoads_.push_back(
      std::make_unique<PendingLoad>(PendingLoad{index, time_.frameCount() + 1, handle}));
  return handle;
}

// Switches before returning, and so frees the active scene's components at once. It must not be
// called from a hook, where frame() is still walking the lists.
bool App::loadSceneNow(std::string_view name) {
  const int index = sceneIndex(name);
  if (index < 0) {
    log::error("load of unknown scene '" + std::string(name) + "' ignored");
    return false;
  }
  current_ = this;
  switchScene(index);
  return true;
}

void App::switchScene(int index) {
  // Leaving a scene ends its objects, and with them their routines and delayed calls.
  for (auto& o : active_->objects_) {
    if (o->alive()) o->retireTree();
  }
  // The pass lists must drop the old scene's components before the scene itself is replaced, so
  // the sweep is forced here, not left to the end of the frame.
  needsFree_ = true;
  freeDestroyed();
  prefs_->checkpoint();  // a damaged log then costs at most what one scene wrote
  active_ = std::make_unique<Scene>(*this, scenes_[index].name, index);
  if (events_.active()) events_.emit("scene", {{"name", scenes_[index].name}, {"index", index}});
  // While a build is open, new components queue for their creation hooks; these run in endBuild,
  // when the builder has made everything.
  beginBuild();
  scenes_[index].builder(*active_);
  endBuild();
}

// Moves a root and all its descendants out of the scene that a load would destroy. A child is
// refused because it would be parted from its parent. Calling this again for a kept object does
// nothing.
void App::keep(GameObject& root) {
  if (root.transform().parent()) {
    log::warning("only root objects can be kept across loads: '" + root.name() + "'");
    return;
  }
  Scene& from = root.scene();
  if (&from == kept_.get()) return;
  // Move the subtree's objects into the kept set, in their creation order.
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  auto& src = from.objects_;
  for (auto it = src.begin(); it != src.end();) {
    if (std::find(subtree.begin(), subtree.end(), it->get()) != subtree.end()) {
      (*it)->scene_ = kept_.get();
      // Ownership moves but the object's address does not, so pointers to it and its components
      // stay valid.
      kept_->objects_.push_back(std::move(*it));
      it = src.erase(it);
    } else {
      ++it;
    }
  }
}

// Kept objects are searched first, so one of them hides an object of the same name in the active
// scene.
GameObject* App::find(std::string_view name) const {
  if (GameObject* o = kept_->find(name)) return o;
  return active_->find(name);
}

// ---------------------------------------------------------------------------------------------
// Building and components

void App::registerComponent(Component& component) {
  // Each pass visits only the components whose class does something in it.
  const std::uint8_t hooks = component.hooks();
  // A component can be in several lists. The pointers are raw and are removed by freeDestroyed.
  if (hooks & Component::kFixedUpdate) fixedUpdates_.push_back(&component);
  if (hooks & Component::kUpdate) updates_.push_back(&component);
  if (hooks & Component::kLateUpdate) lateUpdates_.push_back(&component);
  unstarted_.push_back(&component);
  if (building()) awakeQueue_.push_back(&component);
}

// Builds can nest, and only the outermost end runs the hooks. Each eligible component in the batch
// gets awake() before the first onEnable(), so onEnable() can count on its neighbours being set
// up. The conditions are tested again in the second loop because an awake() may destroy or
// deactivate others.
void App::endBuild() {
  if (--building_ > 0) return;
  // Creation hooks of everything the build made, then activation hooks; a hook may build more,
  // which queues into a fresh list.
  std::vector<Component*> queue;
  queue.swap(awakeQueue_);
  for (Component* c : queue) {
    if (c->alive() && !c->awoken_ && c->gameObject().activeInHierarchy()) {
      c->awoken_ = true;
      c->awake();
    }
  }
  if (!queue.empty()) noteStartable();
  for (Component* c : queue) {
    if (c->alive() && c->awoken_ && !c->enabledCalled_ && c->gameObject().activeInHierarchy()) {
      c->enabledCalled_ = true;
      c->onEnable();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Routines, delayed calls, timers

void App::invoke(Component& owner, const Operation& op, float seconds) {
  // The current routine pass is stored so that even a call with a delay of 0 cannot run before
  // that pass is over.
  delayed_.push_back({Handle<Component>(&owner), &op, time_.time() + seconds, routines_.pass()});
}

void App::runDelayed() {
  const double now = time_.time();
  const std::uint64_t pass = routines_.pass();
  // Calls scheduled while running wait for a later frame.
  const std::size_t n = delayed_.size();
  for (std::size_t i = 0; i < n; ++i) {
    DelayedCall& d = delayed_[i];
    if (!d.op || now < d.due || d.pass >= pass) continue;
    // The operation may schedule another call, which can reallocate delayed_ and leave d dangling.
    // So op is copied and the entry marked as done beforehand, and d is not used after the call.
    const Operation* op = d.op;
    d.op = nullptr;
    if (Component* c = d.owner.get()) op->call(*c, {});
  }
  // Drops calls that have run as well as those whose owner has gone, even if they were not yet
  // due.
  std::erase_if(delayed_, [](const DelayedCall& d) { return !d.op || !d.owner; });

  for (std::size_t i = 0; i < destroyTimers_.size(); ++i) {
    if (now >= destroyTimers_[i].due) {
      if (GameObject* o = destroyTimers_[i].object.get()) o->destroy();
      // Indexed afresh, not through a reference, because a destroy hook may add timers and move
      // the vector.
      destroyTimers_[i].object = {};
    }
  }
  std::erase_if(destroyTimers_, [](const DestroyTimer& t) { return !t.object; });
}

void App::destroyAfter(GameObject& object, float seconds) {
  destroyTimers_.push_back({Handle<GameObject>(&object), time_.time() + seconds});
}

// ---------------------------------------------------------------------------------------------
// Services

void App::setTimeScale(float scale) {
  // The value is read back after setting, so an event goes out only when the stored scale really
  // changed.
  const float before = time_.timeScale();
  time_.setTimeScale(scale);
  if (time_.timeScale() != before && events_.active()) {
    events_.emit("timescale", {{"value", time_.timeScale()}});
  }
}

void App::openUrl(std::string_view url) {
  // The check comes before both the event and the opener, so a refused address reaches neither and
  // is only logged, in escaped form.
  if (!isPlainWebAddress(url)) {
    log::error("refused to open a link that is not a plain http(s) address: " +
               log::printable(url, log::Escape::nonAscii));
    return;
  }
  if (events_.active()) events_.emit("link", {{"url", std::string(url)}});
  if (linkOpener_) linkOpener_(std::string(url));
}

void App::quit() {
  // Later calls do nothing, so the quit event is emitted at most once.
  if (quit_) return;
  quit_ = true;
  if (events_.active()) events_.emit("quit", nlohmann::json::object());
}

void App::deliverToObject(const HostMessage& message) {
  GameObject* target = find(message.object);
  if (!target) {
    log::error("host message to unknown object '" + message.object + "' dropped");
    return;
  }
  target->sendMessage(message.method, message.text);
}

// ---------------------------------------------------------------------------------------------
// The frame

void App::runPhysics() {
  int steps = 0;
  // The small tolerance keeps rounding from delaying a step that is just due. With the clocks
  // level, a 0.05 s frame runs two steps and leaves 0.01 s for the next frame. A 0.5 s frame has
  // 25 steps due, runs 10 and drops the rest.
  while (time_.fixedTime_ + Time::kFixedDeltaTime <= time_.time_ + 1e-9) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      // Too far behind (a long stall): drop the backlog rather than spiral.
      time_.fixedTime_ = time_.time_;
      break;
    }
    time_.fixedTime_ += Time::kFixedDeltaTime;
    time_.inFixedStep_ = true;
    // The count is fixed before the loop, so components added by a hook wait for the next step;
    // indexing stays valid if the vector grows.
    const std::size_t n = fixedUpdates_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = fixedUpdates_[i];
      // Being awake is enough here. start() runs later in the frame, so a component's first
      // fixedUpdate() can come before its start().
      if (c->isLive() && c->awoken_) c->fixedUpdate();
    }
    physics_->step(Time::kFixedDeltaTime);
    routines_.resume(WaitKind::PhysicsStep);
    time_.inFixedStep_ = false;
  }
}

void App::runUi() {
  // Sampling goes on during a fade, although presses and releases are then ignored.
  input_.sample();
  if (fader_.fading()) return;  // the fade overlay takes the pointer
  if (input_.pointerPressed()) {
    // UI takes the press first, and the scene is ray-tested only when no UI object was hit. A
    // handle is kept because the object may be destroyed before the release.
    uiPressed_ = Handle<GameObject>(ui::hitTest(*this, input_.pointerPosition()));
    if (GameObject* pressed = uiPressed_.get()) {
      ui::setPressed(*pressed, true);
    } else if (Camera* cam = mainCamera(*this)) {
      const Ray ray = cam->screenPointToRay(input_.pointerPosition());
      if (auto hit = physics_->raycast(ray, cam->farClip)) {
        GameObject& target = hit->collider->gameObject();
        const auto& comps = target.components();
        // The size is read each time round, since a tap handler may add components.
        for (std::size_t i = 0; i < comps.size(); ++i) {
          if (comps[i]->isLive()) comps[i]->onTap();
        }
      }
    }
  }
  if (input_.pointerReleased()) {
    GameObject* pressed = uiPressed_.get();
    uiPressed_ = {};
    if (pressed) {
      ui::setPressed(*pressed, false);
      // A click needs the release to land on the object that was pressed; dragging off it cancels
      // the click.
      if (ui::hitTest(*this, input_.pointerPosition()) == pressed) {
        const auto& comps = pressed->components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
          if (comps[i]->isLive()) comps[i]->onPointerClick();
        }
      }
    }
  }
}

void App::freeDestroyed() {
  if (!needsFree_) return;
  needsFree_ = false;
  const auto dead = [](const Component* c) { return !c->alive(); };
  // The lists are purged before the scenes because the test reads each component, which must still
  // be in memory.
  for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_, &unstarted_, &awakeQueue_}) {
    std::erase_if(*list, dead);
  }
  for (Scene* s : {kept_.get(), active_.get()}) {
    if (!s) continue;
    for (auto& o : s->objects_) {
      // A live object may have lost single components; a dead one goes below together with all of
      // its own.
      if (o->alive()) std::erase_if(o->components_, [](const auto& c) { return !c->alive(); });
    }
    std::erase_if(s->objects_, [](const auto& o) { return !o->alive(); });
  }
}

// The order of one frame:
//  1. clock (unscaled, scaled, game time, smoothed); the frame-start hook;
//  2. host messages queued since the last frame;
//  3. physics: fixed 0.02 s steps of game time, each with fixed-step hooks, one simulation step,
//     trigger and collision hooks, then routines waiting for the physics step;
//  4. input sampled; UI clicks and collider taps;
//  5. the fader; first-frame hooks not yet run, then per-frame hooks, in creation order;
//  6. routines whose waits are due; due delayed calls and destroy timers;
//  7. late per-frame hooks;
//  8. rendering (the desktop and the web page draw here; headless and the phone do not yet);
//  9. routines waiting for the end of the frame;
// 10. deferred destruction; a requested scene load; preference commit.
void App::frame(float unscaledDt) {
  // Several apps can exist, so each frame makes its own app current before any hook runs.
  current_ = this;
  time_.beginFrame(unscaledDt);
  clock_.advance(unscaledDt);
  events_.setStamp(time_.unscaledTime(), time_.frameCount());
  if (frameStartHook_) frameStartHook_();

  for (const HostMessage& m : hostMessages_.take()) {
    if (events_.active()) {
      events_.emit("message", {{"obj", m.object}, {"method", m.method}, {"text", m.text}});
    }
    hostHandler_(m);
  }

  runPhysics();
  runUi();

  fader_.update(*this, unscaledDt);
  // Components made from here on wait for the next frame's passes.
  const std::size_t unstarted = unstarted_.size();
  const std::size_t updates = updates_.size();
  const std::size_t lateUpdates = lateUpdates_.size();
  // Most frames nothing woke or was activated: the list then holds only sleeping components.
  if (startsDue_) {
    // Cleared before the loop, so a request raised again from inside a start() survives to the
    // next frame.
    startsDue_ = false;
    for (std::size_t i = 0; i < unstarted; ++i) {
      Component* c = unstarted_[i];
      if (!c->started_ && c->awoken_ && c->isLive()) {
        c->started_ = true;
        c->start();
      }
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
  }
  for (std::size_t i = 0; i < updates; ++i) {
    Component* c = updates_[i];
    if (c->started_ && c->isLive()) c->update();
  }

  routines_.resume(WaitKind::NextFrame);
  runDelayed();

  for (std::size_t i = 0; i < lateUpdates; ++i) {
    Component* c = lateUpdates_[i];
    if (c->started_ && c->isLive()) c->lateUpdate();
  }

  if (renderHook_) renderHook_();
  routines_.resume(WaitKind::EndOfFrame);

  // By now the frame's passes are over, so no loop still holds a pointer to what is freed.
  freeDestroyed();
  for (std::size_t i = 0; i < pendingLoads_.size(); ++i) {
    // A load that must wait is passed over: a plain load queued after a background one in the same
    // frame goes first.
    if (pendingLoads_[i]->notBeforeFrame > time_.frameCount()) continue;
    // Taken out of the queue before the switch, because a scene's builder may request another load
    // and change the vector.
    auto load = std::move(pendingLoads_[i]);
    pendingLoads_.erase(pendingLoads_.begin() + static_cast<std::ptrdiff_t>(i));
    // One load per frame; a second request waits for the next.
    switchScene(load->index);
    // Set only after the new scene is built and its creation hooks have run.
    if (load->handle) load->handle->done_ = true;
    break;
  }
  // Writes made anywhere in the frame, including by a new scene's hooks, are committed together
  // here.
  if (prefs_->dirty()) prefs_->commitPending();
}

}  // namespace engine
