#include "tween/curves/curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "tests/tween/allocation_count.h"

namespace {

using tween::Curves;
using tween::EasingCurve;
using tween::Keyframe;
using Equation = double (*)(double);

// The easing equations once more, written apart from the library (often in another but equal
// form), so that a slip in either shows up as a disagreement.
double quadIn(double t) { return t * t; }
double quadOut(double t) { return t * (2 - t); }
double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) { return 1 - std::pow(1 - t, 3); }
double quartIn(double t) { return t * t * t * t; }
double quartOut(double t) { return 1 - std::pow(1 - t, 4); }
double quintIn(double t) { return t * t * t * t * t; }
double quintOut(double t) { return 1 - std::pow(1 - t, 5); }
double expoIn(double t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
double circIn(double t) { return 1 - std::sqrt((1 - t) * (1 + t)); }
double circOut(double t) { return std::sqrt(t * (2 - t)); }
double sineIn(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
double sineOut(double t) { return std::cos((1 - t) * std::numbers::pi / 2); }
double bounceOut(double t) {
  // Four parabolas, each 7.5625 (x - centre)^2 + floor, centred on the bounce tops.
  struct Arc {
    double end, centre, floor;
  };
  for (const Arc a : {Arc{1 / 2.75, 0, 0}, Arc{2 / 2.75, 1.5 / 2.75, 0.75},
                      Arc{2.5 / 2.75, 2.25 / 2.75, 0.9375}}) {
    if (t < a.end) return 7.5625 * (t - a.centre) * (t - a.centre) + a.floor;
  }
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double elasticOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::exp2(-10 * t) * std::sin((t - 0.075) * 2 * std::numbers::pi / 0.3) + 1;
}
double elasticIn(double t) { return 1 - elasticOut(1 - t); }  // its mirror image
double backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
double backOut(double t) { return 1 - backIn(1 - t); }

double inOut(Equation in, Equation out, double t) {
  return t < 0.5 ? in(2 * t) / 2 : 0.5 + out(2 * t - 1) / 2;
}
double outIn(Equation in, Equation out, double t) {
  return t < 0.5 ? out(2 * t) / 2 : 0.5 + in(2 * t - 1) / 2;
}

double quadEaseIn(double t) { return quadIn(t); }
double quadEaseOut(double t) { return quadOut(t); }
double quadEaseInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double quadEaseOutIn(double t) { return outIn(quadIn, quadOut, t); }
double cubicEaseIn(double t) { return cubicIn(t); }
double cubicEaseOut(double t) { return cubicOut(t); }
double cubicEaseInOut(double t) { return inOut(cubicIn, cubicOut, t); }
double cubicEaseOutIn(double t) { return outIn(cubicIn, cubicOut, t); }
double quartEaseIn(double t) { return quartIn(t); }
double quartEaseOut(double t) { return quartOut(t); }
double quartEaseInOut(double t) { return inOut(quartIn, quartOut, t); }
double quartEaseOutIn(double t) { return outIn(quartIn, quartOut, t); }
double quintEaseIn(double t) { return quintIn(t); }
double quintEaseOut(double t) { return quintOut(t); }
double quintEaseInOut(double t) { return inOut(quintIn, quintOut, t); }
double quintEaseOutIn(double t) { return outIn(quintIn, quintOut, t); }
double expoEaseIn(double t) { return expoIn(t); }
double expoEaseOut(double t) { return expoOut(t); }
double expoEaseInOut(double t) { return inOut(expoIn, expoOut, t); }
double expoEaseOutIn(double t) { return outIn(expoIn, expoOut, t); }
double circEaseIn(double t) { return circIn(t); }
double circEaseOut(double t) { return circOut(t); }
double circEaseInOut(double t) { return inOut(circIn, circOut, t); }
double circEaseOutIn(double t) { return outIn(circIn, circOut, t); }
double sineEaseIn(double t) { return sineIn(t); }
double sineEaseOut(double t) { return sineOut(t); }
double sineEaseInOut(double t) { return (1 - std::cos(std::numbers::pi * t)) / 2; }
double sineEaseOutIn(double t) { return outIn(sineIn, sineOut, t); }
double elasticEaseOutIn(double t) { return outIn(elasticIn, elasticOut, t); }
double bounceEaseIn(double t) { return bounceIn(t); }
double bounceEaseOut(double t) { return bounceOut(t); }
double bounceEaseInOut(double t) { return inOut(bounceIn, bounceOut, t); }
double bounceEaseOutIn(double t) { return outIn(bounceIn, bounceOut, t); }
double backEaseOutIn(double t) { return outIn(backIn, backOut, t); }

struct Sampled {
  const char* name;
  EasingCurve (*read)();
  Equation equation;
  std::size_t keys;
  std::vector<float> broken;  // times of keys whose in- and out-tangents differ
};

const std::vector<Sampled>& sampledCurves() {
  static const std::vector<Sampled> table{
      {"QuadEaseIn", &Curves::QuadEaseIn, quadEaseIn, 11, {}},
      {"QuadEaseOut", &Curves::QuadEaseOut, quadEaseOut, 11, {}},
      {"QuadEaseInOut", &Curves::QuadEaseInOut, quadEaseInOut, 15, {}},
      {"QuadEaseOutIn", &Curves::QuadEaseOutIn, quadEaseOutIn, 16, {}},
      {"CubicEaseIn", &Curves::CubicEaseIn, cubicEaseIn, 13, {}},
      {"CubicEaseOut", &Curves::CubicEaseOut, cubicEaseOut, 13, {}},
      {"CubicEaseInOut", &Curves::CubicEaseInOut, cubicEaseInOut, 15, {}},
      {"CubicEaseOutIn", &Curves::CubicEaseOutIn, cubicEaseOutIn, 16, {}},
      {"QuartEaseIn", &Curves::QuartEaseIn, quartEaseIn, 13, {}},
      {"QuartEaseOut", &Curves::QuartEaseOut, quartEaseOut, 13, {}},
      {"QuartEaseInOut", &Curves::QuartEaseInOut, quartEaseInOut, 16, {}},
      {"QuartEaseOutIn", &Curves::QuartEaseOutIn, quartEaseOutIn, 15, {}},
      {"QuintEaseIn", &Curves::QuintEaseIn, quintEaseIn, 13, {}},
      {"QuintEaseOut", &Curves::QuintEaseOut, quintEaseOut, 13, {}},
      {"QuintEaseInOut", &Curves::QuintEaseInOut, quintEaseInOut, 16, {}},
      {"QuintEaseOutIn", &Curves::QuintEaseOutIn, quintEaseOutIn, 16, {}},
      {"ExpoEaseIn", &Curves::ExpoEaseIn, expoEaseIn, 13, {}},
      {"ExpoEaseOut", &Curves::ExpoEaseOut, expoEaseOut, 13, {}},
      {"ExpoEaseInOut", &Curves::ExpoEaseInOut, expoEaseInOut, 16, {}},
      {"ExpoEaseOutIn", &Curves::ExpoEaseOutIn, expoEaseOutIn, 16, {}},
      {"CircEaseIn", &Curves::CircEaseIn, circEaseIn, 17, {}},
      {"CircEaseOut", &Curves::CircEaseOut, circEaseOut, 17, {}},
      {"CircEaseInOut", &Curves::CircEaseInOut, circEaseInOut, 16, {}},
      {"CircEaseOutIn", &Curves::CircEaseOutIn, circEaseOutIn, 16, {}},
      {"SineEaseIn", &Curves::SineEaseIn, sineEaseIn, 9, {}},
      {"SineEaseOut", &Curves::SineEaseOut, sineEaseOut, 9, {}},
      {"SineEaseInOut", &Curves::SineEaseInOut, sineEaseInOut, 14, {}},
      {"SineEaseOutIn", &Curves::SineEaseOutIn, sineEaseOutIn, 14, {}},
      {"ElasticEaseOutIn", &Curves::ElasticEaseOutIn, elasticEaseOutIn, 30, {}},
      {"BounceEaseIn", &Curves::BounceEaseIn, bounceEaseIn, 29, {0.09100001f, 0.273f, 0.6359954f}},
      {"BounceEaseOut", &Curves::BounceEaseOut, bounceEaseOut, 29, {0.3639989f, 0.7269942f}},
      {"BounceEaseInOut",
       &Curves::BounceEaseInOut,
       bounceEaseInOut,
       38,
       {0.1360001f, 0.3179995f, 0.6819948f, 0.8639925f}},
      {"BounceEaseOutIn",
       &Curves::BounceEaseOutIn,
       bounceEaseOutIn,
       36,
       {0.1820002f, 0.3639989f, 0.6359954f, 0.817993f}},
      {"BackEaseOutIn", &Curves::BackEaseOutIn, backEaseOutIn, 18, {}},
  };
  return table;
}

std::vector<Keyframe> keysOf(const EasingCurve& c) {
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < c.size(); ++i) keys.push_back(c.key(i));
  return keys;
}

/// The chord slope between keys a and b.
double chord(const EasingCurve& c, std::size_t a, std::size_t b) {
  const auto k = keysOf(c);
  return (double{k[b].value} - k[a].value) / (double{k[b].time} - k[a].time);
}

TEST(Curves, SampledKeysLieOnTheirEquations) {
  for (const Sampled& s : sampledCurves()) {
    SCOPED_TRACE(s.name);
    const EasingCurve curve = s.read();
    ASSERT_EQ(curve.size(), s.keys);
    const auto keys = keysOf(curve);
    EXPECT_EQ(keys.front().time, 0.0f);
    EXPECT_EQ(keys.back().time, 1.0f);
    EXPECT_EQ(keys.back().value, 1.0f);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) {
        EXPECT_LT(keys[i - 1].time, keys[i].time);
      }
      EXPECT_NEAR(keys[i].value, s.equation(keys[i].time), 1e-6) << "key " << i;
    }
  }
}

TEST(Curves, TangentsFollowTheChordRuleWithBrokenBounceKeys) {
  for (const Sampled& s : sampledCurves()) {
    SCOPED_TRACE(s.name);
    const EasingCurve curve = s.read();
    const auto keys = keysOf(curve);
    const std::size_t last = keys.size() - 1;
    auto expectSlope = [](float actual, double expected, std::size_t i) {
      EXPECT_NEAR(actual, expected, 1e-6 * std::abs(expected) + 1e-6) << "key " << i;
    };
    std::size_t brokenSeen = 0;
    for (std::size_t i = 0; i <= last; ++i) {
      const double left = i > 0 ? chord(curve, i - 1, i) : chord(curve, 0, 1);
      const double right = i < last ? chord(curve, i, i + 1) : chord(curve, last - 1, last);
      const bool broken =
          std::find(s.broken.begin(), s.broken.end(), keys[i].time) != s.broken.end();
      if (i == 0) {
        expectSlope(keys[i].inTangent, right, i);
        expectSlope(keys[i].outTangent, right, i);
      } else if (i == last) {
        expectSlope(keys[i].inTangent, left, i);
        expectSlope(keys[i].outTangent, left, i);
      } else if (broken) {
        ++brokenSeen;
        expectSlope(keys[i].inTangent, left, i);
        expectSlope(keys[i].outTangent, right, i);
      } else {
        expectSlope(keys[i].inTangent, (left + right) / 2, i);
        expectSlope(keys[i].outTangent, (left + right) / 2, i);
      }
    }
    EXPECT_EQ(brokenSeen, s.broken.size());
  }
}

TEST(Curves, StayCloseToTheirEquationsBetweenKeys) {
  for (const Sampled& s : sampledCurves()) {
    SCOPED_TRACE(s.name);
    const EasingCurve curve = s.read();
    double worst = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float t = static_cast<float>(i) / 1000.0f;
      worst = std::max(worst, std::abs(curve.evaluate(t) - s.equation(t)));
    }
    EXPECT_LT(worst, 0.05);
  }
}

struct PrintedKey {
  float time, value, tangent;
};

void expectPrinted(const EasingCurve& curve, const std::vector<PrintedKey>& printed) {
  ASSERT_EQ(curve.size(), printed.size());
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const Keyframe k = curve.key(i);
    const float tolerance = 2e-6f * std::abs(printed[i].tangent);
    EXPECT_NEAR(k.time, printed[i].time, 1e-6) << "key " << i;
    EXPECT_NEAR(k.value, printed[i].value, 1e-6) << "key " << i;
    EXPECT_NEAR(k.inTangent, printed[i].tangent, tolerance) << "key " << i;
    EXPECT_NEAR(k.outTangent, printed[i].tangent, tolerance) << "key " << i;
  }
}

TEST(Curves, ExpoEaseOutMatchesItsPublishedTable) {
  expectPrinted(Curves::ExpoEaseOut(), {
                                           {0.0f, 0.0f, 5.763271f},
                                           {0.05499996f, 0.3169797f, 4.799641f},
                                           {0.1180001f, 0.5586487f, 3.276206f},
                                           {0.1530001f, 0.6537229f, 2.413263f},
                                           {0.1910002f, 0.7339078f, 1.855161f},
                                           {0.2330003f, 0.8011163f, 1.390295f},
                                           {0.279f, 0.8554139f, 1.016459f},
                                           {0.3269993f, 0.8963346f, 0.7269369f},
                                           {0.3799987f, 0.9282057f, 0.5035844f},
                                           {0.4409979f, 0.9529604f, 0.332077f},
                                           {0.510997f, 0.9710435f, 0.1871421f},
                                           {0.6869947f, 0.9914505f, 0.07163221f},
                                           {1.0f, 1.0f, 0.02731427f},
                                       });
}

TEST(Curves, CircEaseOutMatchesItsPublishedTable) {
  expectPrinted(Curves::CircEaseOut(), {
                                           {0.0f, 0.0f, 19.97499f},
                                           {0.005f, 0.09987493f, 13.34938f},
                                           {0.019f, 0.1940077f, 5.363557f},
                                           {0.04299998f, 0.2900878f, 3.400225f},
                                           {0.07599998f, 0.3823924f, 2.456375f},
                                           {0.1180001f, 0.4712495f, 1.893083f},
                                           {0.1680002f, 0.5547759f, 1.510095f},
                                           {0.2270003f, 0.6344064f, 1.226405f},
                                           {0.2929998f, 0.7072133f, 1.005035f},
                                           {0.3649988f, 0.7725112f, 0.8247947f},
                                           {0.4439978f, 0.8311808f, 0.6714305f},
                                           {0.5279968f, 0.8815968f, 0.5368982f},
                                           {0.6169956f, 0.9237465f, 0.4157177f},
                                           {0.7099944f, 0.9570249f, 0.3040619f},
                                           {0.8049932f, 0.9808019f, 0.1992874f},
                                           {0.901992f, 0.9951856f, 0.09870509f},
                                           {1.0f, 1.0f, 0.04912236f},
                                       });
}

TEST(Curves, EveryCurveHoldsItsEndValuesOutsideZeroToOne) {
  std::vector<std::pair<std::string, EasingCurve>> all{
      {"Linear", Curves::Linear()}, {"Smooth", Curves::Smooth()}, {"Square", Curves::Square()}};
  for (const Sampled& s : sampledCurves()) all.emplace_back(s.name, s.read());
  ASSERT_EQ(all.size(), 37u);
  for (const auto& [name, curve] : all) {
    SCOPED_TRACE(name);
    EXPECT_EQ(curve.evaluate(1), 1.0f);
    EXPECT_EQ(curve.evaluate(1.7f), 1.0f);
    const float first = name == "BackEaseOutIn" ? 1.110223e-16f : 0.0f;
    EXPECT_FLOAT_EQ(curve.evaluate(0), first);
    EXPECT_FLOAT_EQ(curve.evaluate(-0.5f), first);
  }
}

TEST(Curves, BackEaseOutInStartsAtItsDoublePrecisionRounding) {
  const Keyframe first = Curves::BackEaseOutIn().key(0);
  EXPECT_EQ(first.value, static_cast<float>((1.70158 - 2.70158 + 1) / 2));
  EXPECT_NEAR(first.value, 1.110223e-16f, 1e-22f);
}

TEST(Curves, LinearAndSquareAreTheirGivenTables) {
  EXPECT_FLOAT_EQ(Curves::Linear().evaluate(0.3f), 0.3f);
  const EasingCurve square = Curves::Square();
  struct Case {
    float t, expected;
  };
  for (const Case c : {Case{0.49f, 0}, Case{0.5f, 0.5f}, Case{0.99f, 0.5f}, Case{1, 1}}) {
    EXPECT_EQ(square.evaluate(c.t), c.expected) << "t = " << c.t;
  }
}

TEST(Curves, GameCurvesFollowTheirEquationsMidway) {
  EXPECT_NEAR(Curves::ExpoEaseOut().evaluate(0.5f), 1 - std::pow(2.0, -5), 0.01);
  EXPECT_NEAR(Curves::CircEaseOut().evaluate(0.5f), std::sqrt(0.75), 0.01);
}

TEST(Curves, AKeyTimeHitExactlyGivesThatKeysValue) {
  EXPECT_NEAR(Curves::QuadEaseInOut().evaluate(0.1250001f), 0.03125004f, 1e-7f);
  for (const Sampled& s : sampledCurves()) {
    const EasingCurve curve = s.read();
    for (const Keyframe& k : keysOf(curve)) EXPECT_EQ(curve.evaluate(k.time), k.value) << s.name;
  }
}

TEST(Curves, SmoothIsQuadEaseInOut) {
  const EasingCurve smooth = Curves::Smooth();
  const EasingCurve quad = Curves::QuadEaseInOut();
  for (int i = -10; i <= 1010; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    EXPECT_EQ(smooth.evaluate(t), quad.evaluate(t)) << "t = " << t;
  }
}

TEST(Curves, BounceEaseOutHasACornerAtItsFirstFloorContact) {
  const EasingCurve bounce = Curves::BounceEaseOut();
  const Keyframe corner = bounce.key(8);
  EXPECT_FLOAT_EQ(corner.time, 0.3639989f);
  EXPECT_NEAR(corner.inTangent, 4.77, 0.005);
  EXPECT_NEAR(corner.outTangent, -2.40, 0.005);
}

TEST(Curves, EachReadIsANewCurveAndTakesNoAllocation) {
  const std::size_t before = tween_testing::allocationCount();
  EasingCurve a = Curves::ExpoEaseOut();
  const EasingCurve b = Curves::ExpoEaseOut();
  const EasingCurve big = Curves::BounceEaseInOut();
  EXPECT_EQ(tween_testing::allocationCount(), before);
  Keyframe changed = a.key(6);
  changed.value = 0.1f;
  a.setKey(6, changed);
  EXPECT_NE(a.evaluate(0.279f), b.evaluate(0.279f));
  EXPECT_FLOAT_EQ(b.evaluate(0.279f), 0.8554139f);
  EXPECT_FLOAT_EQ(Curves::ExpoEaseOut().evaluate(0.279f), 0.8554139f) << "the table is untouched";
  EXPECT_EQ(big.size(), 38u);
}

}  // namespace
