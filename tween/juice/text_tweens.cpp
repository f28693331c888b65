/*
 * Types or erases text and counts numbers on labels, one step at the end of each frame. Each
 * public call must first get its tween registered; only then is the steps object built, because
 * building it reads or changes the label. Juice then calls the step until it returns false, and
 * the finishing write sets the exact final text whatever the last step showed.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/bridge/utf16.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "tween/juice/juice.h"
#include "tween/juice/running_tween.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

/// The first `units` UTF-16 units of `text` as UTF-8; a character cut in half is left out.
std::string prefixOf(const std::u16string& text, std::size_t units) {
  // A high surrogate as the last kept unit has lost its low half, so it is dropped: "a" plus one
  // emoji is 3 units, and asking for 2 gives "a". The test for 0 keeps the index from wrapping.
  if (units > 0 && units < text.size() && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF) {
    --units;
  }
  return engine::utf16ToUtf8(std::u16string_view(text).substr(0, units));
}

/// Writes a label only when its text changes, so the event log shows what the player sees.
void show(engine::Text& label, std::string text) {
  if (label.text() != text) label.setText(std::move(text));
}

using Rate = RunningTween::Rate;

class TypewriterSteps final : public TweenOn<engine::Text, TypewriterSteps> {
 public:
  TypewriterSteps(const engine::Time& aClock, engine::Text& aLabel, std::string aText, float aTime,
                  bool aReverse, TweenCurve aCurve)
      : TweenOn(Rate::EndOfFrame),
        text_(std::move(aText)),
        units_(engine::utf8ToUtf16(text_)),
        reverse_(aReverse),
        progress_(aClock, aTime, std::move(aCurve), TweenProgress::Fraction::Unclamped) {
    // Clears the label even when erasing; the first step, taken inside the same call, then writes
    // the text back.
    show(aLabel, {});
  }

  bool stepOn(engine::Text& aLabel) {
    if (!progress_.running()) return false;
    progress_.advance();
    const double length = static_cast<double>(units_.size());
    // Nearest integer, halves to even (the default rounding mode).
    const double typed = std::clamp(std::nearbyint(progress_.eased() * length), 0.0, length);
    // The clamp matters because a curve may leave [0, 1], and converting a negative double to an
    // unsigned type is undefined. With 5 units, eased 0.5 gives 2.5, rounded to 2: typing shows 2
    // units, erasing leaves 3. Eased 1.2 gives 6, held at 5.
    const auto n = static_cast<std::size_t>(typed);
    show(aLabel, prefixOf(units_, reverse_ ? units_.size() - n : n));
    return true;
  }
  void endOn(engine::Text& aLabel) { show(aLabel, reverse_ ? std::string() : text_); }

 private:
  // Must stay declared before the UTF-16 copy, which is converted from it during construction.
  const std::string text_;
  const std::u16string units_;
  const bool reverse_;
  TweenProgress progress_;
};

class NumberCounterSteps final : public TweenOn<engine::Text, NumberCounterSteps> {
 public:
  NumberCounterSteps(const engine::Time& aClock, const engine::Text& aLabel, int aStartingNumber,
                     int aModifierNumber, float aTime, std::optional<TweenCurve> aScale,
                     bool aScaledTime)
      // In 64 bits the sum cannot wrap, and a double holds every such count exactly while
      // counting.
      : TweenOn(Rate::EndOfFrame),
        endingNumber_(std::int64_t{aStartingNumber} + aModifierNumber),
        start_(aStartingNumber),
        end_(static_cast<double>(endingNumber_)),
        current_(start_),
        clock_(aClock, aTime, aScaledTime),
        startScale_(aLabel.transform().localScale()),
        scale_(std::move(aScale)) {}

  bool stepOn(engine::Text& aLabel) {
    // Ends at full time or as soon as the rounded count arrives: counting 0 to 10, fraction 0.96
    // already shows 10, so the next step stops.
    if (!(current_ != end_ && percentCompleted_ < 1)) return false;
    percentCompleted_ = clock_.fraction();
    const double along = std::clamp(static_cast<double>(percentCompleted_), 0.0, 1.0);
    // The count follows time linearly, and downwards for a negative modifier: from 10 by -4,
    // halfway shows 8.
    current_ = std::nearbyint(start_ + (end_ - start_) * along);
    show(aLabel, std::to_string(static_cast<std::int64_t>(current_)));
    // The curve affects only the label's size, relative to its scale when counting began; without
    // one the scale is left alone.
    if (scale_) {
      aLabel.transform().setLocalScale(
          lerpTo(engine::vec3(0), startScale_, scale_->evaluate(percentCompleted_)));
    }
    return true;
  }
  void endOn(engine::Text& aLabel) { show(aLabel, std::to_string(endingNumber_)); }

 private:
  const std::int64_t endingNumber_;
  const double start_;
  const double end_;
  double current_;
  const TweenClock clock_;
  const engine::vec3 startScale_;
  std::optional<TweenCurve> scale_;
  float percentCompleted_ = 0;
};

}  // namespace

void Juice::Typewriter(engine::Text* aTextElement, std::string aText, float aTime, bool aReverse,
                       OptionalCurve aCurve, Action aCallback) {
  // Like every other zero-time shortcut, this one's action still runs at the next update.
  if (shortcut(aTextElement, "Typewriter", aTime, aCallback,
               [&] { show(*aTextElement, aReverse ? std::string() : std::move(aText)); })) {
    return;
  }
  // The text is still intact here, since the shortcut moves from it only when it applies.
  startTween(aTextElement, "Typewriter", std::move(aCallback), [&] {
    return std::make_unique<TypewriterSteps>(app().time(), *aTextElement, std::move(aText), aTime,
                                             aReverse, curveOr(aCurve));
  });
}

void Juice::NumberCounter(engine::Text* aText, int aStartingNumber, int aModifierNumber,
                          float aTime, OptionalCurve aScale, bool aScaledTime, Action aCallback) {
  // Returns before registering, so the label keeps its text and the action is dropped.
  if (aModifierNumber == 0) return;
  // Registering now rather than at the end of the frame makes a second count in the same frame
  // refused.
  const TweenRegistry::Id id = admit(aText, "NumberCounter");
  if (!id) return;
  // Starts at the end of this frame; a label gone by then has nothing left to count on.
  const engine::Handle<engine::Text> label(aText);
  // Everything is captured by value because this call has returned by the time the action runs.
  NextFrame([this, id, label, aStartingNumber, aModifierNumber, aTime,
             scale = aScale ? std::optional<TweenCurve>(TweenCurve(*aScale)) : std::nullopt,
             aScaledTime, callback = std::move(aCallback)]() mutable {
    engine::Text* text = label.get();
    if (!text) return;
    run(id, *text, std::move(callback),
        std::make_unique<NumberCounterSteps>(app().time(), *text, aStartingNumber, aModifierNumber,
                                             aTime, std::move(scale), aScaledTime));
  });
}

}  // namespace tween
