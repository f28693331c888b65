/*
 * Starts tween operations on fresh targets with a time of zero and then minus one, and checks that
 * each still ends properly. Every entry of the case table builds its own target, starts one
 * operation with a completion callback that carries the run's name, and returns the target with a
 * check for later. The loop at the bottom then steps three frames and looks at the callback
 * record, the end value and the tween registry, in that order. The record is shared by all runs,
 * so it has to be emptied before each start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/tween/juice_fixture.h"

namespace {

using tween::Curves;
using tween::Juice;
using tween_testing::JuiceFixture;

using JuiceZeroTime = JuiceFixture;

TEST_F(JuiceZeroTime, OperationsWithoutAShortcutEndOnTheirTargetAtOnce) {
  // A tween without a positive length counts as complete at its first step: it writes its end
  // value (never a NaN from a division by its time) and finishes at its next step.
  struct Started {
    // Kept as the common base type so that one registry check serves rects, components and the
    // material alike.
    const engine::Object* target;
    // Runs only after the frames have been stepped, so it reads the target's state then and not at
    // the start.
    std::function<void()> expectEnd;
  };
  struct Case {
    const char* operation;
    // Creates the target as well as the tween, so the run at minus one can't pass on a value left
    // by the run at zero.
    std::function<Started(const std::string& name, float time)> start;
  };
  // The one target shared by both runs. They write different properties of it, because the
  // property is named after the run.
  auto material = std::make_shared<engine::Material>();
  const std::vector<Case> cases{
      {"Tween",
       [&](const std::string& name, float time) {
         engine::RectTransform& r = rect(name);
         juice().Tween(&r, time, {100, 0}, Curves::Linear(), note(name));
         // The capture refers to the transform itself, not to the local name r, so it stays usable
         // after this lambda has returned.
         return Started{&r, [&r] { EXPECT_EQ(r.anchoredPosition(), engine::vec2(100, 0)); }};
       }},
      {"Stretch",
       [&](const std::string& name, float time) {
         engine::RectTransform& r = rect(name);
         juice().Stretch(&r, time, {300, 40}, Curves::Linear(), note(name));
         return Started{&r, [&r] { EXPECT_EQ(r.size(), engine::vec2(300, 40)); }};
       }},
      {"RotateRect",
       [&](const std::string& name, float time) {
         engine::RectTransform& r = rect(name);
         juice().RotateRect(&r, time, {0, 0, 90}, 0, Curves::Linear(), note(name));
         // The angle is read back as Euler angles, which may carry rounding, hence a tolerance
         // instead of equality.
         return Started{&r, [&r] { EXPECT_NEAR(r.eulerAngles().z, 90, 1e-3); }};
       }},
      {"Rotate",
       [&](const std::string& name, float time) {
         engine::Transform& t = app().activeScene().create(name).transform();
         juice().Rotate(&t, time, {0, 90, 0}, 0, Curves::Linear(), note(name));
         return Started{&t, [&t] { EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3); }};
       }},
      {"MoveSlider",
       [&](const std::string& name, float time) {
         engine::Slider& s = ui(name).addComponent<engine::Slider>();
         juice().MoveSlider(&s, time, 0.7f, Curves::Linear(), note(name));
         return Started{&s, [&s] { EXPECT_EQ(s.value(), 0.7f); }};
       }},
      {"FillImage",
       [&](const std::string& name, float time) {
         engine::Image& i = ui(name).addComponent<engine::Image>();
         juice().FillImage(&i, time, 0.25f, Curves::Linear(), note(name));
         return Started{&i, [&i] { EXPECT_EQ(i.fillAmount, 0.25f); }};
       }},
      {"ResizeLayoutElement",
       [&](const std::string& name, float time) {
         engine::LayoutElement& e = ui(name).addComponent<engine::LayoutElement>();
         // The size comes before the time here, as the amounts do in Scale and NumberCounter. Both
         // are plain numbers, so swapping them would still compile.
         juice().ResizeLayoutElement(&e, 80, time, std::nullopt, note(name));
         return Started{&e, [&e] { EXPECT_EQ(e.minHeight, 80); }};
       }},
      {"FadeVolume",
       [&](const std::string& name, float time) {
         engine::AudioSource& a =
             app().activeScene().create(name).addComponent<engine::AudioSource>();
         juice().FadeVolume(&a, time, 0.3f, std::nullopt, note(name));
         return Started{&a, [&a] { EXPECT_EQ(a.volume, 0.3f); }};
       }},
      {"ApplyForce",
       [&](const std::string& name, float time) {
         engine::Transform& t = app().activeScene().create(name).transform();
         juice().ApplyForce(&t, time, {0, 0, 10}, false, std::nullopt, note(name));
         return Started{&t, [&t] { EXPECT_EQ(t.position(), engine::vec3(0, 0, 10)); }};
       }},
      {"Scale",
       [&](const std::string& name, float time) {
         engine::Transform& t = app().activeScene().create(name).transform();
         juice().Scale(&t, {1, 0, 0}, time, std::nullopt, note(name));
         // The amount is added to the initial scale: (1, 1, 1) plus (1, 0, 0) gives (2, 1, 1).
         return Started{&t, [&t] { EXPECT_EQ(t.localScale(), engine::vec3(2, 1, 1)); }};
       }},
      {"Spin",
       [&](const std::string& name, float time) {
         engine::Transform& t = app().activeScene().create(name).transform();
         // A spin has a rate and no end value, so the check counts its steps: one turns 30
         // degrees, a second would make it 60.
         juice().Spin(&t, time, 30, {0, 1, 0}, std::nullopt, true, note(name));
         // One step of its full speed.
         return Started{&t, [&t] { EXPECT_NEAR(t.eulerAngles().y, 30, 1e-3); }};
       }},
      {"NumberCounter",
       [&](const std::string& name, float time) {
         engine::Text& l = ui(name).addComponent<engine::Text>();
         juice().NumberCounter(&l, 10, 5, time, std::nullopt, true, note(name));
         // The text shows the sum of both numbers, 10 + 5, with no decimals.
         return Started{&l, [&l] { EXPECT_EQ(l.text(), "15"); }};
       }},
      {"LerpMaterialProptery",
       [&](const std::string& name, float time) {
         juice().LerpMaterialProptery(material.get(), time, Juice::MaterialPropertyType::Float,
                                      name, {}, 3, true, std::nullopt, note(name));
         return Started{material.get(), [&, name] { EXPECT_EQ(material->floats[name], 3); }};
       }},
  };
  // Minus one covers what a test for exactly zero would let through: dividing by it gives negative
  // progress that never reaches one.
  for (const float time : {0.0f, -1.0f}) {
    for (const Case& c : cases) {
      // Names the object, the callback's record and the material property, so it must differ for
      // each operation and time.
      const std::string name = std::string(c.operation) + (time == 0 ? " at 0" : " at -1");
      SCOPED_TRACE(name);
      ran.clear();
      const Started started = c.start(name, time);
      // By the rule above, the first step writes the end value and the second finishes. The third
      // leaves room for a repeated completion to show up.
      frames(3);
      // Equality with a one-element list fails for a missing callback as well as for a second one.
      EXPECT_EQ(ran, std::vector<std::string>{name});
      started.expectEnd();
      EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(started.target)));
    }
  }
}

}  // namespace
