// How a run of baskets feels: the basket sound climbs with the combo, a long streak sets the
// ball alight until the combo window drains, the shot points pop on every basket at the same
// pace in the slowed last shot, and a last-shot basket counts in the run's figures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/game_over_summary.h"
#include "game/score_pop.h"
#include "game/streak_fire.h"
#include "tests/game/game_fixture.h"

namespace {

class Streak : public game_test::GameFixture {
 protected:
  /// The pitches the basket sounds were played at, in order (1 when the event names none).
  std::vector<double> basketPitches() const {
    std::vector<double> out;
    for (const auto& e : events_.of("sound")) {
      if (e["clip"] == "effectScoreofShotSound" || e["clip"] == "bigscoreSound")
        out.push_back(e.contains("pitch") ? e["pitch"].get<double>() : 1.0);
    }
    return out;
  }
  /// A ball with one model and flames, as the pool's balls are built.
  game::StreakFire& ball(const char* name) {
    engine::Scene& s = app().activeScene();
    engine::GameObject& b = s.create(name);
    s.create("model", &b).addComponent<engine::MeshRenderer>().mesh = engine::MeshKind::Ball;
    auto& flames = s.create("flames", &b).addComponent<engine::ParticleSystem>();
    flames.emitting = false;
    auto& fire = b.addComponent<game::StreakFire>();
    fire.flames = &flames;
    return fire;
  }
  static bool glows(const game::StreakFire& f) {
    const engine::Transform* model = f.transform().children().front();
    return model->gameObject().getComponent<engine::MeshRenderer>()->material->emission !=
           engine::vec3(0);
  }
};

TEST_F(Streak, EachBasketOfAComboSoundsASemitoneHigherUpToTheBigScore) {
  build();
  frames(1);
  baskets(10, 0.5);
  const std::vector<double> pitches = basketPitches();
  ASSERT_EQ(pitches.size(), 10u);
  EXPECT_DOUBLE_EQ(pitches[0], 1.0) << "the first basket at the sound's own pitch";
  for (std::size_t k = 1; k < 9; ++k)
    EXPECT_NEAR(pitches[k] / pitches[k - 1], std::pow(2.0, 1.0 / 12), 1e-4) << "basket " << k + 1;
  EXPECT_EQ(sounds("bigscoreSound"), 1);
  EXPECT_DOUBLE_EQ(pitches[9], 1.0) << "the tenth is the big score's own sound";
  // A new series starts low again.
  seconds(10);
  baskets(1, 0);
  EXPECT_DOUBLE_EQ(basketPitches().back(), 1.0);
}

TEST_F(Streak, FiveBasketsInARowSetTheBallAlightUntilTheWindowDrains) {
  build();
  game::StreakFire& inHand = ball("FakeBasketBall");
  frames(1);
  baskets(4, 0.5);
  frames(1);
  EXPECT_FALSE(inHand.burning());
  EXPECT_FALSE(glows(inHand));
  baskets(1, 0.5);
  frames(1);
  EXPECT_TRUE(inHand.burning());
  EXPECT_TRUE(glows(inHand));
  EXPECT_TRUE(inHand.flames->emitting);

  // A ball taken out during the streak burns from its first frame.
  game::StreakFire& thrown = ball("Basketball");
  thrown.gameObject().setActive(false);
  frames(1);
  thrown.gameObject().setActive(true);
  frames(1);
  EXPECT_TRUE(thrown.burning());

  seconds(10);  // the combo window drains
  ASSERT_EQ(gm().combo, 0);
  EXPECT_FALSE(inHand.burning());
  EXPECT_FALSE(glows(inHand));
  EXPECT_FALSE(inHand.flames->emitting);
  EXPECT_FALSE(thrown.burning());
}

TEST_F(Streak, TheShotPointsPopOnEveryBasketAtTheSamePaceInTheSlowedLastShot) {
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    build();
    engine::Text& label = *gm().scoreofshotLabel;
    label.gameObject().addComponent<game::ScorePop>();
    frames(1);
    app().setTimeScale(timeScale);
    for (int basket = 0; basket < 2; ++basket) {
      gm().addScore();
      frames(1);
      const float first = label.transform().localScale().x;
      EXPECT_LT(first, 1.0f) << "it starts small";
      float peak = first;
      for (int f = 0; f < 8; ++f) {
        frames(1);
        peak = std::max(peak, label.transform().localScale().x);
      }
      EXPECT_GT(peak, 1.25f) << "it overshoots";
      frames(10);  // 0.32 s since the basket, in real time
      EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.0f) << "and settles";
    }
  }
}

TEST_F(Streak, ALastShotBasketCountsInTheRunsFigures) {
  build();
  auto& summary = app().find("GameManager")->addComponent<game::GameOverSummary>();
  frames(1);
  baskets(2, 0.5);
  frames(1);
  gm().islastshot = true;
  gm().addScore();
  frames(1);
  EXPECT_EQ(summary.baskets(), 3);
  EXPECT_EQ(summary.bestCombo(), 1) << "two in a row show as x1";
}

}  // namespace
