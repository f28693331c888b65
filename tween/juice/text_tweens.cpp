#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/bridge/utf16.h"
#include "engine/core/transform.h"
#include "engine/ui/widgets.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

/// The first `units` UTF-16 units of `text` as UTF-8; a character cut in half is left out.
std::string prefixOf(const std::u16string& text, std::size_t units) {
  if (units > 0 && units < text.size() && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF) {
    --units;
  }
  return engine::utf16ToUtf8(std::u16string_view(text).substr(0, units));
}

/// Writes a label only when its text changes, so the event log shows what the player sees.
void show(engine::Text& label, std::string text) {
  if (label.text() != text) label.setText(std::move(text));
}

}  // namespace

void Juice::Typewriter(engine::Text* aTextElement, std::string aText, float aTime, bool aReverse,
                       OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aTextElement, "Typewriter")) return;
  if (aTime <= 0) {
    show(*aTextElement, aReverse ? std::string() : std::move(aText));
    // Like every other zero-time shortcut, the action still runs at the next update.
    queue(std::move(aCallback));
    return;
  }
  const TweenRegistry::Id id = registerTween(aTextElement, "Typewriter");
  if (!id) return;
  startRoutine(CoTypewriter(id, aTextElement, std::move(aText), aTime, aReverse, curveOr(aCurve),
                            std::move(aCallback)));
}

engine::Routine Juice::CoTypewriter(TweenRegistry::Id aID,
                                    engine::Handle<engine::Text> aTextElement, std::string aText,
                                    float aTime, bool aReverse, TweenCurve aCurve,
                                    Action aCallback) {
  const engine::AnyHandle target = aTextElement.any();
  const std::u16string units = engine::utf8ToUtf16(aText);
  const double length = static_cast<double>(units.size());
  show(*aTextElement, {});
  const TweenClock clock(app().time(), aTime);
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.fraction();
    // Nearest integer, halves to even (the default rounding mode).
    const double typed =
        std::clamp(std::nearbyint(aCurve.evaluate(percentCompleted) * length), 0.0, length);
    const auto n = static_cast<std::size_t>(typed);
    show(*aTextElement, prefixOf(units, aReverse ? units.size() - n : n));
    co_await engine::EndOfFrame{};
  }
  if (aTextElement) show(*aTextElement, aReverse ? std::string() : aText);
  finish(target, aID, std::move(aCallback));
}

void Juice::NumberCounter(engine::Text* aText, int aStartingNumber, int aModifierNumber,
                          float aTime, OptionalCurve aScale, bool aScaledTime, Action aCallback) {
  if (aModifierNumber == 0) return;
  if (!targetPresent(aText, "NumberCounter")) return;
  const TweenRegistry::Id id = registerTween(aText, "NumberCounter");
  if (!id) return;
  engine::Handle<engine::Text> label(aText);
  NextFrame([this, id, label, aStartingNumber, aModifierNumber, aTime,
             scale = aScale ? std::optional<TweenCurve>(TweenCurve(*aScale)) : std::nullopt,
             aScaledTime, callback = std::move(aCallback)]() mutable {
    startRoutine(CoNumberCounter(id, label, aStartingNumber, aModifierNumber, aTime,
                                 std::move(scale), aScaledTime, std::move(callback)));
  });
}

engine::Routine Juice::CoNumberCounter(TweenRegistry::Id aID, engine::Handle<engine::Text> aText,
                                       int aStartingNumber, int aModifierNumber, float aTime,
                                       std::optional<TweenCurve> aScale, bool aScaledTime,
                                       Action aCallback) {
  const engine::AnyHandle target = aText.any();
  // In 64 bits the sum cannot wrap, and a double holds every such count exactly while counting.
  const std::int64_t aEndingNumber = std::int64_t{aStartingNumber} + aModifierNumber;
  const double start = aStartingNumber;
  const double end = static_cast<double>(aEndingNumber);
  double current = start;
  const TweenClock clock(app().time(), aTime, aScaledTime);
  const engine::vec3 startScale = aText ? aText->transform().localScale() : engine::vec3(1);
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && current != end && percentCompleted < 1) {
    percentCompleted = clock.fraction();
    const double along = std::clamp(static_cast<double>(percentCompleted), 0.0, 1.0);
    current = std::nearbyint(start + (end - start) * along);
    show(*aText, std::to_string(static_cast<std::int64_t>(current)));
    if (aScale) {
      aText->transform().setLocalScale(
          lerpTo(engine::vec3(0), startScale, aScale->evaluate(percentCompleted)));
    }
    co_await engine::EndOfFrame{};
  }
  if (aText) show(*aText, std::to_string(aEndingNumber));
  finish(target, aID, std::move(aCallback));
}

}  // namespace tween
