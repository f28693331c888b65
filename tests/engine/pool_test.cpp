/*
 * Checks that a pool hands out its preallocated copies, reuses one once it has been deactivated,
 * and builds another when none is free.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/pool/object_pool.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
using PoolTest = AppFixture;

void buildPool(engine::Scene& s) {
  auto& pool = s.create("pool").addComponent<engine::ObjectPool>();
  // Two copies are made in advance, so the third spawn in the test has to grow the pool. The
  // builder sets the tag on each copy.
  pool.items.push_back({engine::Prefab{"Ball", [](engine::GameObject& o) { o.setTag("B"); }}, 2});
}

TEST_F(PoolTest, CopiesComeBackOnDeactivationAndThePoolGrowsWhenAllAreOut) {
  load(buildPool);
  auto* pool = engine::ObjectPool::instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(events_.of("spawn").empty()) << "preallocated copies are silent";

  auto* a = pool->spawn("Ball", {1, 0, 0}, engine::quat(1, 0, 0, 0));
  auto* b = pool->spawn("Ball", {2, 0, 0}, engine::quat(1, 0, 0, 0));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->compareTag("B"));
  EXPECT_EQ(a->transform().position().x, 1.0f);

  auto* c = pool->spawn("Ball", {3, 0, 0}, engine::quat(1, 0, 0, 0));
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);

  b->setActive(false);
  EXPECT_EQ(pool->spawn("Ball", {4, 0, 0}, engine::quat(1, 0, 0, 0)), b)
      << "returned copy is reused";
  // Three first uses and one reuse: handing out a returned copy is an event as well, while
  // preallocation is not.
  EXPECT_EQ(events_.of("spawn").size(), 4u);
  EXPECT_EQ(pool->spawn("Nope", {}, engine::quat(1, 0, 0, 0)), nullptr);
}

}  // namespace
