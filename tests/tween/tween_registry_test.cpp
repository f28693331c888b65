/*
 * Tests the registry that records which operations are running on which object. One test drives it
 * with random calls beside a simple map of sets and compares the answers after each step. The
 * others pin down destroyed objects, the matching of ID texts and the limit on operation names. An
 * ID is used in two forms, the compact one returned by add and the text built by idFor, and both
 * must give the same answers.
 */
#include "tween/juice/tween_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using tween::TweenRegistry;

/// An engine object that a test can destroy.
struct Target : engine::Object {
  // Ends the object's life for the engine while its C++ storage stays in place, so a test can go
  // on using handles to it.
  void destroy() { retire(); }
};

const std::vector<std::string> kOperations{"MoveTo", "Tween", "Scale", "Spin", "FadeGroup"};

// Random registrations and removals against a plain model, over enough objects to make the
// table grow, wrap its probe runs and shift entries back on removal.
TEST(TweenRegistry, AgreesWithAModelUnderRandomUse) {
  // A fixed seed repeats the same sequence on each run with the same standard library, so a
  // failing step can be reproduced.
  std::mt19937 rng(20240611);
  auto pick = [&](std::size_t n) {
    // Both bounds are inclusive, hence n - 1. An n of zero would wrap around to a huge range.
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  // A random few of many objects: consecutive instance numbers would hash without collisions.
  std::vector<std::unique_ptr<Target>> made;
  for (int i = 0; i < 6000; ++i) made.push_back(std::make_unique<Target>());
  std::shuffle(made.begin(), made.end(), rng);
  const std::vector<std::unique_ptr<Target>> objects(std::make_move_iterator(made.begin()),
                                                     std::make_move_iterator(made.begin() + 300));
  TweenRegistry registry;
  std::map<engine::InstanceId, std::set<std::string>> model;  // live registrations
  // Entries stay here after a removal, so that later steps also present IDs whose registration has
  // ended.
  std::map<std::pair<engine::InstanceId, std::string>, TweenRegistry::Id> issued;

  for (int step = 0; step < 40000; ++step) {
    Target& o = *objects[pick(objects.size())];
    const engine::AnyHandle h(&o);
    const std::string& op = kOperations[pick(kOperations.size())];
    const std::string text = TweenRegistry::idFor(op, o.instanceId());
    // Creates an empty set for an object seen for the first time, which is why the final count has
    // to skip empty sets.
    std::set<std::string>& held = model[o.instanceId()];
    switch (pick(4)) {
      case 0: {
        const TweenRegistry::Id id = registry.add(h, op);
        // An operation the object already holds is refused with an ID that converts to false.
        EXPECT_EQ(static_cast<bool>(id), !held.count(op)) << text;
        if (id) {
          EXPECT_EQ(registry.text(id), text);
          held.insert(op);
          issued[{o.instanceId(), op}] = id;
        }
        break;
      }
      case 1: {  // by the compact form, as a finishing routine does
        const auto it = issued.find({o.instanceId(), op});
        const TweenRegistry::Id id = it == issued.end() ? TweenRegistry::Id{} : it->second;
        const bool named = id && held.count(op);
        EXPECT_EQ(registry.remove(h, id), named) << text;
        if (named) {
          held.erase(op);
        } else {
          // A removal that names nothing held returns false and drops everything the object has.
          // With MoveTo and Spin held, removing Scale leaves neither.
          held.clear();
        }
        break;
      }
      case 2: {  // by text, empty now and then
        // About one removal in five passes an empty text, which also clears the object and returns
        // false.
        const bool all = pick(5) == 0;
        const bool named = !all && held.count(op);
        EXPECT_EQ(registry.remove(h, all ? std::string() : text), named) << text;
        if (named) {
          held.erase(op);
        } else {
          held.clear();
        }
        break;
      }
      // A quarter of the steps change nothing and only run the queries below.
      default:
        break;
    }
    // Every issued ID, old ones included, answers by what is registered now.
    const auto it = issued.find({o.instanceId(), op});
    if (it != issued.end()) {
      // An old ID becomes valid again once the same operation is registered anew on that object.
      EXPECT_EQ(registry.contains(h, it->second), held.count(op) > 0) << text;
    }
    EXPECT_EQ(registry.contains(h, text), held.count(op) > 0) << text;
    // An empty text asks whether the object holds anything at all.
    EXPECT_EQ(registry.contains(h, std::string_view()), !held.empty()) << text;
  }
  std::size_t objectsHeld = 0;
  for (const auto& [number, ops] : model) {
    objectsHeld += ops.empty() ? 0 : 1;
    std::vector<std::string> expected;
    for (const auto& op : kOperations) {
      if (ops.count(op)) expected.push_back(TweenRegistry::idFor(op, number));
    }
    auto ids = registry.idsOf(number);
    // Both lists are sorted because the order of idsOf is not part of what is tested.
    std::sort(ids.begin(), ids.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
  }
  EXPECT_EQ(registry.objectCount(), objectsHeld);
}

TEST(TweenRegistry, ADestroyedObjectHoldsNothingButKeepsItsEntry) {
  Target o;
  const engine::AnyHandle h(&o);
  TweenRegistry registry;
  const TweenRegistry::Id id = registry.add(h, "MoveTo");
  o.destroy();
  EXPECT_FALSE(registry.contains(h, id));
  EXPECT_FALSE(registry.contains(h, std::string_view()));
  // Unlike a failed removal on a live object, this one clears nothing: the object is still counted
  // at the end.
  EXPECT_FALSE(registry.remove(h, id));
  EXPECT_FALSE(registry.add(h, "Scale"));
  EXPECT_EQ(registry.objectCount(), 1u);
}

TEST(TweenRegistry, IdTextsMustNameThisObjectAndAKnownOperation) {
  Target a;
  Target b;
  TweenRegistry registry;
  registry.add(engine::AnyHandle(&a), "MoveTo");
  const std::string own = TweenRegistry::idFor("MoveTo", a.instanceId());
  EXPECT_TRUE(registry.contains(engine::AnyHandle(&a), own));
  EXPECT_FALSE(registry.contains(engine::AnyHandle(&b), own));
  EXPECT_FALSE(registry.contains(engine::AnyHandle(&a), "MoveTo"));
  // The whole text has to match, so neither an extra digit at the end nor an extra letter in front
  // is accepted.
  EXPECT_FALSE(registry.contains(engine::AnyHandle(&a), own + "0"));
  EXPECT_FALSE(registry.contains(engine::AnyHandle(&a), "X" + own));
}

TEST(TweenRegistry, RefusesOperationNamesBeyondItsLimit) {
  Target o;
  TweenRegistry registry;
  for (std::size_t i = 0; i < TweenRegistry::kMaxOperations; ++i) {
    EXPECT_TRUE(registry.add(engine::AnyHandle(&o), "Op" + std::to_string(i)));
  }
  // The refusal leaves the earlier registrations in place, as the count below confirms.
  EXPECT_FALSE(registry.add(engine::AnyHandle(&o), "OneTooMany"));
  EXPECT_EQ(registry.idsOf(o.instanceId()).size(), TweenRegistry::kMaxOperations);
}

}  // namespace
