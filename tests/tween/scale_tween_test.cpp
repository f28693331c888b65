/*
 * Checks that a scale tween advances while the app's time scale is zero, and that it calls its
 * completion operation once.
 */
#include "tween/scale/scale_tween.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/app_fixture.h"

namespace {

using ScaleTweenTest = testing_support::AppFixture;

class Done : public engine::Component {
 public:
  int count = 0;
  void finished() { ++count; }
  const engine::OperationTable& operations() const override {
    // The tween below finds its completion by the string "finished", so that operation has to be
    // listed here.
    static const engine::OperationTable table{HOOPS_OP(Done, finished)};
    return table;
  }
};

TEST_F(ScaleTweenTest, RunsOnUnscaledTimeAndCallsItsCompletion) {
  load([](engine::Scene& s) { s.create("b").addComponent<Done>(); });
  app().setTimeScale(0.0f);
  auto* b = app().find("b");
  tween::scaleTo(*b, {.scale = {1.3f, 1.3f, 1.3f}, .time = 0.1f, .onComplete = "finished"});
  // Stops partway: the scale must have left 1 without having reached 1.3.
  frames(3);
  EXPECT_GT(b->transform().localScale().x, 1.0f);
  EXPECT_LT(b->transform().localScale().x, 1.3f);
  frames(6);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.3f);
  EXPECT_EQ(b->getComponent<Done>()->count, 1);
}

}  // namespace
