#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cam_follow.h"
#include "game/game_mgr.h"
#include "tests/support/app_fixture.h"
#include "tween/juice/juice.h"

namespace game_test {

/// Stands in for the lives manager: notes each offer the game controller asks for.
class LivesStandIn : public engine::Component {
 public:
  // Holds "continue" or "retry" in the order of the calls, so a test can check both which offer
  // came and how often.
  std::vector<std::string> asked;
  const engine::OperationTable& operations() const override {
    // Static, because the function returns a reference to it. The entries capture nothing and get
    // their object as an argument; the cast holds because this class hands out the table for
    // itself.
    static const engine::OperationTable table{
        {"showcontinusDialog",
         [](engine::Component& c, std::string_view) {
           static_cast<LivesStandIn&>(c).asked.push_back("continue");
         }},
        {"showviewadDialog",
         [](engine::Component& c, std::string_view) {
           static_cast<LivesStandIn&>(c).asked.push_back("retry");
         }},
    };
    return table;
  }
};

/// The level tables of a test scene.
struct Options {
  // Index 0 is the level shown as 1. From the second level on, the controller adds the score so
  // far to the entry.
  std::vector<int> targetscore{10, 20, 30};
  std::vector<int> targettime{45, 45, 45};
};

/// The game controller with every label, banner and sound of its screen, the tween scheduler,
/// eight shooting positions, the rig and a lives stand-in; no shooter, no physics.
class GameFixture : public testing_support::AppFixture {
 protected:
  /// Loads a fresh scene (a test may build several in turn).
  void build(Options o = {}) {
    // The callback keeps its own copy of the options. The counter at the end gives each build a
    // new scene name: game1, game2 and so on.
    load(
        [this, o](engine::Scene& s) {
          s.create("Juice").addComponent<tween::Juice>();
          lives_ = &s.create("LifeManager").addComponent<LivesStandIn>();
          engine::GameObject& canvas = s.createUi("Canvas", nullptr);
          canvas.addComponent<engine::Canvas>();
          auto& gm = s.create("GameManager").addComponent<game::GameMgr>();
          gm_ = &gm;
          auto text = [&](const char* name, engine::GameObject& parent) {
            return &s.createUi(name, &parent).addComponent<engine::Text>();
          };
          gm.levelLabel = text("levelLabel", canvas);
          gm.targetLabel = text("targetLabel", canvas);
          gm.timeLabel = text("timeLabel", canvas);
          gm.scoreLabel = text("scoreLabel", canvas);
          gm.bestLabel = text("bestLabel", canvas);
          gm.scoreofshotLabel = text("scoreofshotLabel", canvas);
          gm.scoreofshotLabel->transform().setLocalPosition({-800, 0, 0});

          engine::GameObject& combo = s.createUi("comboPanel", &canvas);
          // The banner's resting place, left of the centre: the slide-in ends at x 0 and the
          // slide-out returns to -800.
          combo.transform().setLocalPosition({-800, 0, 0});
          gm.comboLabel = text("comboLabel", combo);
          gm.comboProcess = &s.createUi("comboProcess", &combo).addComponent<engine::Slider>();
          // Starts hidden, so activeSelf() tells a test when the controller shows it.
          combo.setActive(false);
          gm.comboPanel = &combo;
          // Pairs each controller field with its object's name, so that one loop can create the
          // four hidden banners and assign them.
          for (auto [field, name] : {std::pair{&gm.bounsshotPanel, "bounsshotPanel"},
                                     std::pair{&gm.levelupPanel, "levelupPanel"},
                                     std::pair{&gm.gameoverPanel, "gameoverPanel"},
                                     std::pair{&gm.gameovermenuPanel, "gameovermenuPanel"}}) {
            engine::GameObject& banner = s.createUi(name, &canvas);
            banner.setActive(false);
            *field = &banner;
          }
          // Each clip is named after its field, which is the name sounds() is asked for.
          gm.effectScoreofShotSound = {"effectScoreofShotSound"};
          gm.gameoverSound = {"gameoverSound"};
          gm.bounsSound = {"bounsSound"};
          gm.lastshotSound = {"lastshotSound"};
          gm.bigscoreSound = {"bigscoreSound"};

          engine::GameObject& centre = s.create("centerobject");
          gm.centerobject = &centre;
          engine::GameObject& rig = s.create("shooter");
          rig.transform().setLocalPosition({0, 0, -4});
          rig.addComponent<game::CamFollow>();
          gm.shooter = &rig;
          // The points stand in a row 4 units from the centre object's plane, with x from -3.5 to
          // 3.5 in steps of 1. Index 7, the last, is used for the bonus shot.
          for (int i = 0; i < 8; ++i) {
            engine::GameObject& p = s.create("point" + std::to_string(i));
            p.transform().setLocalPosition({static_cast<float>(i) - 3.5f, 0, -4});
            gm.points.emplace_back(&p);
          }
          gm.targetscore = o.targetscore;
          gm.targettime = o.targettime;
        },
        "game" + std::to_string(++builds_));
  }

  game::GameMgr& gm() { return *gm_; }
  LivesStandIn& lives() { return *lives_; }

  /// Times the clip was played.
  int sounds(std::string_view clip) const {
    int n = 0;
    // The comparison gives 0 or 1, so the sum is the number of plays.
    for (const auto& e : events_.of("sound")) n += e["clip"] == clip;
    return n;
  }
  /// Texts written to the label, in order.
  std::vector<std::string> texts(std::string_view label) const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("text")) {
      if (e["obj"] == label) out.push_back(e["text"]);
    }
    return out;
  }
  /// Baskets `n` times, `gap` seconds apart (the first at once).
  void baskets(int n, double gap) {
    // Time stops at the last basket: baskets(3, 0.5) scores at 0, 0.5 and 1 s and adds no wait
    // after it.
    for (int i = 0; i < n; ++i) {
      if (i > 0) seconds(gap);
      gm().addScore();
    }
  }

 private:
  // Both pointers lead into the scene built last. A reference taken from gm() or lives() must not
  // be kept across another build().
  game::GameMgr* gm_ = nullptr;
  LivesStandIn* lives_ = nullptr;
  int builds_ = 0;
};

}  // namespace game_test
