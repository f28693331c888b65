#include "app/sim/scenario_driver.h"

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace sim {

std::optional<engine::vec2> touchPointOf(engine::App& app, const std::string& name) {
  engine::GameObject* o = app.find(name);
  if (!o) return std::nullopt;
  if (engine::RectTransform* rect = o->rectTransform()) {
    return engine::ui::canvasToScreen(app, rect->canvasRect().center());
  }
  engine::Camera* cam = engine::ui::mainCamera(app);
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

bool ScenarioDriver::applyDue(double now) {
  engine::App& app = game_.app();
  if (pendingRelease_) {
    app.input().queueRelease(*pendingRelease_);
    pendingRelease_.reset();
  }
  const auto& timed = scenario_.timed;
  while (next_ < timed.size() && timed[next_].at <= now + 1e-9) {
    if (!apply(timed[next_++])) return false;
  }
  return true;
}

bool ScenarioDriver::apply(const TimedLine& t) {
  engine::App& app = game_.app();
  const auto number = [&](std::size_t i) { return static_cast<float>(*parseNumber(t.args[i])); };
  const std::string& c = t.command;
  if (c == "press") {
    app.input().queuePress({number(0), number(1)});
  } else if (c == "move") {
    app.input().queueMove({number(0), number(1)});
  } else if (c == "release") {
    app.input().queueRelease({number(0), number(1)});
  } else if (c == "tap") {
    if (auto p = touchPointOf(app, t.args[0])) {
      app.input().queuePress(*p);
      pendingRelease_ = *p;
    } else {
      engine::log::error(where(t) + "nothing active called '" + t.args[0] + "' to tap");
    }
  } else if (c == "back") {
    app.input().queueBack();
  } else if (c == "host") {
    game_.deliverHostAnswer(t.args[0], t.args[1]);
  } else if (c == "call") {
    engine::GameObject* o = app.find(t.args[0]);
    if (!o) {
      engine::log::error(where(t) + "no active object '" + t.args[0] + "' to call");
    } else {
      o->sendMessage(t.args[1], t.args.size() > 2 ? t.args[2] : std::string());
    }
  } else if (c == "shoot") {
    bot_.requestShot(!t.args.empty());
  } else if (c == "clock") {
    app.clock().setFixed(*engine::LocalDateTime::parse(t.args[0]));
  } else if (c == "quit") {
    app.quit();
  } else if (c == "stop") {
    return false;
  }
  return true;
}

std::string ScenarioDriver::where(const TimedLine& t) const {
  return file_ + ":" + std::to_string(t.line) + ": ";
}

}  // namespace sim
