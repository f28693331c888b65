/*
 * Runs the colour and material blends of Juice on real components and materials, frame by frame.
 * Each call passes an action from note(), whose name appears in ran once the blend has finished,
 * so the tests read both the written values and ran. They cover easing, the choice between scaled
 * and unscaled time, the kinds of material property, and the refusals for busy or missing targets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "tests/tween/juice_fixture.h"

namespace {

using tween::Curves;
using tween::Juice;
using tween_testing::JuiceFixture;

using JuiceColor = JuiceFixture;

// Images and sprites start out white, so on the way to red only green and blue change. That is why
// the tests watch the y component.
const engine::vec4 kRed{1, 0, 0, 1};

TEST_F(JuiceColor, ImageAndSpriteColoursBlendAndEndOnTheirTarget) {
  engine::Image& image = ui("image").addComponent<engine::Image>();
  engine::SpriteRenderer& sprite = object("cube").addComponent<engine::SpriteRenderer>();
  // Halfway through, the sine curve is at about 0.71 and the linear blend at 0.5, so green is near
  // 0.29 on the image and 0.5 on the sprite.
  juice().LerpImageColor(&image, 0.5f, kRed, true, Curves::SineEaseOut(), note("image"));
  juice().LerpSpriteColor(&sprite, 0.5f, kRed, true, std::nullopt, note("sprite"));
  frames(15);
  EXPECT_GT(image.color.y, 0);
  EXPECT_LT(image.color.y, 1);
  EXPECT_LT(image.color.y, sprite.color.y) << "the image eases out, the sprite runs linearly";
  // Waiting for both actions first means the exact comparisons below see the final values, which
  // must equal the target without rounding error.
  framesUntil([&] { return ran.size() == 2; });
  EXPECT_EQ(image.color, kRed);
  EXPECT_EQ(sprite.color, kRed);

  // With zero duration the target colour is written inside the call, but the action still waits
  // for the next frame.
  juice().LerpImageColor(&image, 0, {0, 0, 1, 1}, true, std::nullopt, note("at once"));
  EXPECT_EQ(image.color, engine::vec4(0, 0, 1, 1));
  frames(1);
  EXPECT_EQ(ran.back(), "at once");
}

TEST_F(JuiceColor, AClearScaledTimeFlagRunsTheBlendOnUnscaledTime) {
  struct Case {
    const char* operation;
    // Starts a half-second blend to red; returns the colour it writes.
    std::function<std::function<engine::vec4()>(const std::string& name, bool scaledTime)> start;
  };
  // Each entry creates its own target, starts the blend and returns a reader for the colour, so
  // one loop can check three operations with different target types.
  const std::vector<Case> cases{
      {"LerpImageColor",
       [&](const std::string& name, bool scaledTime) {
         engine::Image& image = ui(name).addComponent<engine::Image>();
         juice().LerpImageColor(&image, 0.5f, kRed, scaledTime, std::nullopt, note(name));
         return std::function<engine::vec4()>([&image] { return image.color; });
       }},
      {"LerpSpriteColor",
       [&](const std::string& name, bool scaledTime) {
         auto& sprite = app().activeScene().create(name).addComponent<engine::SpriteRenderer>();
         juice().LerpSpriteColor(&sprite, 0.5f, kRed, scaledTime, std::nullopt, note(name));
         return std::function<engine::vec4()>([&sprite] { return sprite.color; });
       }},
      {"LerpMaterialProptery",
       [&](const std::string& name, bool scaledTime) {
         auto material = std::make_shared<engine::Material>();
         // Needed for the shared check below: a missing colour would start from zero, and the
         // scaled run could not still read white.
         material->colors["tint"] = {1, 1, 1, 1};
         juice().LerpMaterialProptery(material.get(), 0.5f, Juice::MaterialPropertyType::Color,
                                      "tint", kRed, 0, scaledTime, std::nullopt, note(name));
         // The reader holds the shared_ptr, and with it the material. Juice is handed only a raw
         // pointer, so without this copy the material would be gone before the frames run.
         return std::function<engine::vec4()>([material] { return material->colors["tint"]; });
       }},
  };
  // Stops scaled time for the whole loop, so the scaled blends of earlier cases cannot finish and
  // add their names to ran during a later one.
  app().setTimeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    ran.clear();
    const std::string name = c.operation;
    const auto scaled = c.start(name + " scaled", true);
    const auto unscaled = c.start(name + " unscaled", false);
    // A half-second blend takes about 30 frames, so 40 are enough for the unscaled one to end.
    frames(40);
    EXPECT_EQ(scaled(), engine::vec4(1, 1, 1, 1)) << "game time stands still";
    EXPECT_EQ(unscaled(), kRed);
    EXPECT_EQ(ran, std::vector<std::string>{name + " unscaled"});
  }
}

TEST_F(JuiceColor, MaterialPropertiesBlendByKind) {
  auto material = std::make_shared<engine::Material>();
  material->floats["glow"] = 1;
  // The call takes both a colour and a number as targets, and the kind decides which one counts:
  // here the empty colour is ignored, in the next call the 0.
  juice().LerpMaterialProptery(material.get(), 0.5f, Juice::MaterialPropertyType::Float, "glow", {},
                               3, true, std::nullopt, note("float"));
  // A colour the material does not have yet starts from zero.
  auto tint = std::make_shared<engine::Material>();
  juice().LerpMaterialProptery(tint.get(), 0.5f, Juice::MaterialPropertyType::Color, "tint", kRed,
                               0, true, std::nullopt, note("color"));
  auto other = std::make_shared<engine::Material>();
  // A kind that is neither Float nor Color writes nothing to the material, yet its tween runs its
  // course and its action is still the third one awaited below.
  juice().LerpMaterialProptery(other.get(), 0.5f, static_cast<Juice::MaterialPropertyType>(7),
                               "glow", kRed, 3, true, std::nullopt, note("neither"));
  frames(15);
  EXPECT_GT(material->floats["glow"], 1);
  EXPECT_LT(material->floats["glow"], 3);
  framesUntil([&] { return ran.size() == 3; });
  EXPECT_EQ(material->floats["glow"], 3);
  EXPECT_EQ(tint->colors["tint"], kRed);
  EXPECT_TRUE(other->floats.empty() && other->colors.empty());
}

TEST_F(JuiceColor, AllowMultipleRefusesAMaterialThatHasAnyTween) {
  auto material = std::make_shared<engine::Material>();
  // A bare registration with no blend behind it is enough to make the material count as having a
  // tween.
  juice().RegisterObject(engine::AnyHandle(material.get()), "Other");
  // The final true makes any registration on the material a reason to refuse, even one for a
  // different operation.
  juice().LerpMaterialProptery(material.get(), 0.2f, Juice::MaterialPropertyType::Float, "a", {}, 1,
                               true, std::nullopt, note("refused"), true);
  // With false only the same operation on the same material conflicts, so this runs beside
  // "Other". The next call is refused although it names property "c", because the property is not
  // part of what is compared.
  juice().LerpMaterialProptery(material.get(), 0.2f, Juice::MaterialPropertyType::Float, "b", {}, 1,
                               true, std::nullopt, note("runs"), false);
  juice().LerpMaterialProptery(material.get(), 0.2f, Juice::MaterialPropertyType::Float, "c", {}, 1,
                               true, std::nullopt, note("duplicate"), false);
  frames(30);
  EXPECT_EQ(ran, std::vector<std::string>{"runs"});
  // Uses count() because operator[] would insert the entry whose absence is being checked.
  EXPECT_EQ(material->floats.count("a"), 0u);
}

TEST_F(JuiceColor, AMissingTargetIsRefusedWithALogLine) {
  // Even a zero duration, which would otherwise finish at once, queues no action when the target
  // is null. Each of the three calls logs one warning.
  juice().LerpImageColor(nullptr, 0, kRed, true, std::nullopt, note("never"));
  juice().MoveTo(nullptr, 1, {}, false, std::nullopt, note("never"));
  juice().Tween(nullptr, 1, {1, 1}, std::nullopt, note("never"));
  frames(2);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(logs("warning").size(), 3u);
}

}  // namespace
