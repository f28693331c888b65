/*
 * Turns a scenario's timed lines into input and calls on the running game, in two steps.
 * applyDue() queues the lines whose time has come and reports a stop; the frame-start hook then
 * calls runDue(), which applies the queue and gives the bot its turn. The queue holds pointers
 * into the timed list, so that list must not change while lines wait.
 */
#include "app/sim/scenario_driver.h"

#include <type_traits>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace sim {

// A UI object gives the centre of its rectangle. Any other needs a collider and a main camera, and
// gives its projected position unless its depth is zero or less, which puts it behind the view.
std::optional<engine::vec2> touchPointOf(engine::App& app, const std::string& name) {
  engine::GameObject* o = app.find(name);
  if (!o) return std::nullopt;
  if (engine::RectTransform* rect = o->rectTransform()) {
    return engine::ui::canvasToScreen(app, rect->canvasRect().center());
  }
  engine::Camera* cam = engine::mainCamera(app);
  if (!cam || !o->getComponent<engine::Collider>()) return std::nullopt;
  const engine::vec3 p = cam->worldToScreenPoint(o->transform().position());
  if (p.z <= 0) return std::nullopt;
  return engine::vec2(p.x, p.y);
}

void presetPrefs(const Scenario& scenario, engine::App& app) {
  for (const PresetPref& p : scenario.prefs) {
    if (p.isInt) {
      app.prefs().setInt(p.key, p.intValue);
    } else {
      app.prefs().setString(p.key, p.textValue);
    }
  }
}

ScenarioDriver::ScenarioDriver(const Scenario& scenario, std::string file, hoops::Game& game,
                               Bot& bot)
    : scenario_(scenario), file_(std::move(file)), game_(game), bot_(bot) {
  // The hook captures this, so the destructor has to clear it and the game must outlive the
  // driver.
  game_.app().setFrameStartHook([this] { runDue(); });
}

ScenarioDriver::~ScenarioDriver() { game_.app().setFrameStartHook(nullptr); }

bool ScenarioDriver::applyDue(double now) {
  const auto& timed = scenario_.timed;
  // Relies on the sorting by time: the scan ends at the first later line and next_ never goes
  // back. The tolerance lets a line at 0.1 match a frame time rounded slightly below it.
  while (next_ < timed.size() && timed[next_].at <= now + 1e-9) {
    const TimedLine& t = timed[next_++];
    if (std::holds_alternative<command::Stop>(t.command)) return false;
    due_.push_back(&t);
  }
  return true;
}

void ScenarioDriver::runDue() {
  // The queue is emptied before a line acts; clear() is needed because a moved-from vector has
  // unspecified contents.
  const std::vector<const TimedLine*> due = std::move(due_);
  due_.clear();
  for (const TimedLine* t : due) apply(*t);
  // The bot comes last so that a shot requested by a line of this frame has already reached it.
  bot_.beforeFrame();
}

void ScenarioDriver::apply(const TimedLine& t) {
  engine::App& app = game_.app();
  std::visit(
      [&](const auto& c) {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, command::Press>) {
          app.input().press(c.point);
        } else if constexpr (std::is_same_v<C, command::Move>) {
          app.input().move(c.point);
        } else if constexpr (std::is_same_v<C, command::Release>) {
          app.input().release(c.point);
        } else if constexpr (std::is_same_v<C, command::Tap>) {
          if (auto p = touchPointOf(app, c.object)) {
            // The input gives the press a frame of its own and the release the next one.
            app.input().press(*p);
            app.input().release(*p);
          } else {
            engine::log::error(where(t) + "nothing active called '" + c.object + "' to tap");
          }
        } else if constexpr (std::is_same_v<C, command::Back>) {
          app.input().back();
        } else if constexpr (std::is_same_v<C, command::HostAnswer>) {
          game_.deliverHostAnswer(c.callback, c.message);
        } else if constexpr (std::is_same_v<C, command::Call>) {
          if (engine::GameObject* o = app.find(c.object)) {
            o->sendMessage(c.operation, c.text);
          } else {
            engine::log::error(where(t) + "no active object '" + c.object + "' to call");
          }
        } else if constexpr (std::is_same_v<C, command::Shoot>) {
          bot_.requestShot(c.miss);
        } else if constexpr (std::is_same_v<C, command::SetClock>) {
          app.clock().setFixed(c.time);
        } else if constexpr (std::is_same_v<C, command::Quit>) {
          app.quit();
        } else {
          // applyDue() keeps Stop out of the queue. A new command type without its own branch
          // fails to compile here.
          static_assert(std::is_same_v<C, command::Stop>, "every command is handled");
        }
      },
      t.command);
}

std::string ScenarioDriver::where(const TimedLine& t) const {
  return file_ + ":" + std::to_string(t.line) + ": ";
}

}  // namespace sim
