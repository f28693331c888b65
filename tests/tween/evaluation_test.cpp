/*
 * Checks EasingCurve by building small curves from keyframes and comparing evaluate() with values
 * worked out by hand. Each Keyframe is written as time, value, incoming tangent, outgoing tangent,
 * and a segment is shaped by its left key's outgoing and its right key's incoming tangent. The
 * cases cover lookup, Hermite interpolation, infinite tangents as steps, the key limit, the call
 * that carries a segment between lookups, and changes to keys or copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tween/curves/easing_curve.h"

namespace {

using tween::EasingCurve;
using tween::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(EasingCurveEvaluation, ClampsToTheEndKeysOutsideTheirRange) {
  // The end tangents are steep so that extrapolating would show: at 1.7 the right one would give
  // 0.9 - 2 * 0.95 = -1 instead of 0.9.
  const EasingCurve curve{Keyframe(0.25f, 0.1f, 3, 3), Keyframe(0.75f, 0.9f, -2, -2)};
  EXPECT_EQ(curve.evaluate(0.25f), 0.1f);
  EXPECT_EQ(curve.evaluate(-5), 0.1f);
  EXPECT_EQ(curve.evaluate(0.75f), 0.9f);
  EXPECT_EQ(curve.evaluate(1.7f), 0.9f);
  EXPECT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.1f)
      << "a NaN fraction must not reach the segment search";
}

TEST(EasingCurveEvaluation, ScalesTangentsByTheKeyInterval) {
  // Over an interval of 2 a unit-time tangent of 2 becomes a Hermite tangent of 4:
  // at s = 1/2: h10 * 4 + h01 * 1 = 0.125 * 4 + 0.5 = 1 (unscaled it would be 0.75).
  const EasingCurve curve{Keyframe(1, 0, 0, 2), Keyframe(3, 1, 0, 0)};
  EXPECT_FLOAT_EQ(curve.evaluate(2), 1.0f);
  // Same segment at s = 1/4: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625.
  EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 0.140625f * 4 + 0.15625f);
}

TEST(EasingCurveEvaluation, PicksTheSegmentWhoseLeftKeyIsAtOrBeforeT) {
  // Linear segments of different slopes: a wrong segment gives a visibly wrong value.
  std::vector<Keyframe> keys;
  // Keys lie on t^2 with its derivative 2t as both tangents, so a cubic segment matches the
  // parabola. Between keys 3 and 4, for example, t = 3.5 must give 12.25.
  for (int i = 0; i <= 37; ++i) {
    const float v = static_cast<float>(i * i);
    keys.emplace_back(static_cast<float>(i), v, 2.0f * i, 2.0f * i);
  }
  const EasingCurve curve{std::span<const Keyframe>(keys)};
  // Stops the test if a key was dropped, since the loop below relies on all 37 segments.
  ASSERT_EQ(curve.size(), 38u);
  for (int i = 0; i < 37; ++i) {
    EXPECT_EQ(curve.evaluate(static_cast<float>(i)), static_cast<float>(i * i)) << "key " << i;
    // Hermite with the exact derivatives reproduces t^2.
    const float mid = i + 0.5f;
    EXPECT_NEAR(curve.evaluate(mid), mid * mid, 1e-3f) << "segment " << i;
  }
}

TEST(EasingCurveEvaluation, InfiniteTangentHoldsTheLeftValue) {
  struct Case {
    // The two tangents that bound the first segment; one infinite value on either side is enough
    // to make it a step.
    float out0, in1;
  };
  for (const Case c : {Case{kInf, 1}, Case{1, kInf}, Case{kInf, kInf}}) {
    const EasingCurve curve{Keyframe(0, 0.2f, 1, c.out0), Keyframe(1, 0.8f, c.in1, 1),
                            Keyframe(2, 1, 1, 1)};
    // Points just inside both ends show that the hold spans the whole segment, and that the jump
    // to 0.8 comes exactly at the right key.
    EXPECT_EQ(curve.evaluate(0.0001f), 0.2f);
    EXPECT_EQ(curve.evaluate(0.9999f), 0.2f);
    EXPECT_EQ(curve.evaluate(1), 0.8f);
    EXPECT_GT(curve.evaluate(1.5f), 0.8f) << "the next segment is a normal cubic";
  }
}

TEST(EasingCurveEvaluation, EmptyCurveIsZeroAndOneKeyIsConstant) {
  EXPECT_EQ(EasingCurve().evaluate(0.5f), 0.0f);
  const EasingCurve one{Keyframe(0.5f, 0.3f, 0, 0)};
  EXPECT_EQ(one.evaluate(0), 0.3f);
  EXPECT_EQ(one.evaluate(1), 0.3f);
}

TEST(EasingCurveEvaluation, KeepsAtMostItsCapacityOfKeys) {
  std::vector<Keyframe> keys;
  // Offers 50 keys, of which the first 38 stay. The last of those is at time 37 with value 37, so
  // evaluating at 100 clamps to 37.
  for (int i = 0; i < 50; ++i) keys.emplace_back(static_cast<float>(i), 1.0f * i, 1, 1);
  const EasingCurve curve{std::span<const Keyframe>(keys)};
  EXPECT_EQ(curve.size(), EasingCurve::kMaxKeys);
  EXPECT_EQ(curve.evaluate(100), 37.0f) << "the last kept key ends the curve";
}

TEST(EasingCurveEvaluation, ARememberedSegmentNeverChangesTheResult) {
  // Mixes smooth segments with steps: the infinite tangents at 0.7 hold the segments on both sides
  // of that key.
  const EasingCurve curve{Keyframe(0, 0, 0, 0), Keyframe(0.2f, 0.5f, 1, -1),
                          Keyframe(0.3f, 0.1f, 2, 2), Keyframe(0.7f, 0.9f, kInf, kInf),
                          Keyframe(1, 1, 0, 0)};
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> jump(-0.2f, 1.2f);
  // Lives outside the loop so that what one lookup leaves here feeds the next, including after a
  // jump backwards.
  std::uint32_t segment = EasingCurve::kNoSegment;
  float t = 0;
  for (int i = 0; i < 5000; ++i) {
    // Mostly small forward steps, as a tween makes, with jumps anywhere (and past the ends).
    t = i % 50 == 0 ? jump(rng) : t + 0.003f;
    EXPECT_EQ(curve.evaluate(t, segment), curve.evaluate(t)) << "t = " << t;
  }
}

TEST(EasingCurveEvaluation, SetKeyCanTurnASegmentIntoAStep) {
  EasingCurve curve{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)};
  // Only the left key changes, yet the segment to its right must become a step, and turn back into
  // the line v = t when the key is restored below.
  curve.setKey(0, Keyframe(0, 0.25f, 1, kInf));
  EXPECT_EQ(curve.evaluate(0.75f), 0.25f);
  curve.setKey(0, Keyframe(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(curve.evaluate(0.75f), 0.75f);
}

TEST(EasingCurveEvaluation, CopiesAreIndependent) {
  EasingCurve a{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)};
  EasingCurve b = a;
  b.setKey(1, Keyframe(1, 3, 1, 1));
  EXPECT_EQ(a.evaluate(1), 1.0f);
  EXPECT_EQ(b.evaluate(1), 3.0f);
  // Assignment over a curve that already holds keys must replace its old end value of 1, not just
  // work for fresh copies.
  a = b;
  EXPECT_EQ(a.evaluate(1), 3.0f);
}

}  // namespace
