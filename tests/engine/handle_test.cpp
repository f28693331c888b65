/*
 * Checks that a handle turns null as soon as its object is destroyed, although the memory stays
 * until the end of the frame, and that instance numbers keep new objects apart from old ones.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
using HandleTest = AppFixture;

TEST_F(HandleTest, NullFromDestroyUntilForeverEvenWhenTheSlotIsReused) {
  engine::GameObject* a = nullptr;
  load([&](engine::Scene& s) { a = &s.create("a"); });
  engine::Handle<engine::GameObject> h(a);
  engine::Handle<engine::Transform> th(&a->transform());
  ASSERT_TRUE(h);
  // Saved while the object is alive, because the raw pointer is invalid once the frame has ended.
  const engine::InstanceId id = a->instanceId();

  a->destroy();
  EXPECT_FALSE(h) << "a destroyed object stops being reachable at once";
  EXPECT_FALSE(th) << "its transform goes with it";
  frames(1);  // memory goes at the end of the frame

  // New objects reuse freed slots; the old handle must not resolve to them.
  for (int i = 0; i < 50; ++i) app().activeScene().create("filler");
  EXPECT_FALSE(h);
  for (const auto& o : app().activeScene().objects()) EXPECT_NE(o->instanceId(), id);
}

TEST_F(HandleTest, InstanceNumbersAreUniqueAmongLiveObjects) {
  std::set<engine::InstanceId> ids;
  load([&](engine::Scene& s) {
    for (int i = 0; i < 100; ++i) {
      auto& o = s.create("o");
      ids.insert(o.instanceId());
      ids.insert(o.transform().instanceId());
    }
  });
  // 100 objects and their 100 transforms draw from one range of numbers, and 0 is not handed out.
  EXPECT_EQ(ids.size(), 200u);
  EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(HandleTest, DereferencingADeadHandleAborts) {
  engine::GameObject* a = nullptr;
  load([&](engine::Scene& s) { a = &s.create("a"); });
  engine::Handle<engine::GameObject> h(a);
  a->destroy();
  // The statement runs in a child process, and its error output must contain "destroyed".
  EXPECT_DEATH((void)h->name(), "destroyed");
}

}  // namespace
