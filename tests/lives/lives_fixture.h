#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "progress/life_manager.h"
#include "scenes/lives_dialogs.h"
#include "scenes/screen_parts.h"
#include "tests/support/app_fixture.h"
#include "tween/juice/juice.h"

namespace lives_test {

/// Every operation the lives manager calls on other objects, noted as "Object.operation" (with
/// its text in parentheses) in one shared journal, so a test sees the order across objects.
class Recorder : public engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;

  void note(std::string_view operation, std::string_view text) {
    std::string entry = gameObject().name() + "." + std::string(operation);
    if (!text.empty()) entry += "(" + std::string(text) + ")";
    journal->push_back(std::move(entry));
  }

  const engine::OperationTable& operations() const override {
    // clang-format off
#define LIVES_TEST_RECORD(op) \
  ::engine::Operation { #op, [](::engine::Component& c, std::string_view t) { static_cast<Recorder&>(c).note(#op, t); } }
    // clang-format on
    static const engine::OperationTable table{
        LIVES_TEST_RECORD(resetBestscore), LIVES_TEST_RECORD(PlaylastBounsShot),
        LIVES_TEST_RECORD(reborn),         LIVES_TEST_RECORD(levelUp),
        LIVES_TEST_RECORD(Gameover),       LIVES_TEST_RECORD(successgetcurrentbasketball),
        LIVES_TEST_RECORD(showAD),         LIVES_TEST_RECORD(moregames),
    };
#undef LIVES_TEST_RECORD
    return table;
  }
};

/// Which stand-ins and parts a test scene holds.
struct SceneParts {
  bool gameManager = true;
  bool itemManager = true;
  bool adManager = true;
  bool scheduler = true;
};

/// A scene with the lives manager and its dialogs as the game scene builds them, recording
/// stand-ins for "GameManager", "ItemManager" and "ADManager", and a fixed clock.
class LivesFixture : public testing_support::AppFixture {
 protected:
  /// Loads the scene; the first frame (the weekly check) runs on the next frames() call.
  void build(SceneParts parts = {}) {
    load([this, parts](engine::Scene& s) {
      if (parts.scheduler) s.create("Juice").addComponent<tween::Juice>();
      for (auto [wanted, name] :
           {std::pair{parts.gameManager, "GameManager"},
            std::pair{parts.itemManager, "ItemManager"}, std::pair{parts.adManager, "ADManager"}}) {
        if (wanted) s.create(name).addComponent<Recorder>().journal = &journal;
      }
      engine::GameObject& canvas = scenes::parts::canvas(s);
      lives_ = &scenes::addLifeManager(s);
      scenes::buildLivesDialogs(s, canvas, *lives_);
    });
  }

  progress::LifeManager& lives() { return *lives_; }
  engine::PreferenceStore& prefs() { return app().prefs(); }
  void setClock(const engine::LocalDateTime& at) { app().clock().setFixed(at); }

  /// Anchored position of a panel relative to its rest position.
  engine::vec2 offset(engine::GameObject& panel, const progress::PanelSlide& slide) {
    return panel.rectTransform()->anchoredPosition() - slide.rest();
  }
  engine::GameObject& retryPanel() { return *lives().addlifepanel; }
  engine::GameObject& continuePanel() { return *lives().continuspanel; }

  /// The button called `name` in a panel.
  engine::GameObject& buttonOf(engine::GameObject& panel, const std::string& name) {
    return *panel.child(name);
  }

  /// Texts of the log lines of `level`, in order.
  std::vector<std::string> logs(const std::string& level) const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("log")) {
      if (e["level"] == level) out.push_back(e["text"]);
    }
    return out;
  }

  std::vector<std::string> journal;

 private:
  progress::LifeManager* lives_ = nullptr;
};

/// Monday 2024-05-13 is the first day of the weeks the tests use.
inline engine::LocalDateTime may2024(int day, int hour, int minute = 0, int second = 0) {
  return {2024, 5, day, hour, minute, second};
}

}  // namespace lives_test
