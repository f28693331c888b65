/*
 * Checks the easing curves against formulas written separately here. sampledCurves() pairs each
 * sampled curve with its equation, its key times and its broken keys, and most of the tests loop
 * over that table. Key times, values and tangents are checked first, then the deviation between
 * keys. Two curves are also compared with literal tables, which catches a mistake shared by the
 * library and the helpers here. The remaining tests cover the end values, the curves given as
 * plain tables, exact hits on keys, and the independence of curves that are read twice.
 */
#include "tween/curves/curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <sstream>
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
// Equal to 1 - (1 - t)^2; at 0.5 both give 0.75.
double quadOut(double t) { return t * (2 - t); }
double cubicIn(double t) { return t * t * t; }
// The Out forms are the In forms turned around, 1 - in(1 - t); at 0.5 this gives 1 - 0.125 =
// 0.875.
double cubicOut(double t) { return 1 - std::pow(1 - t, 3); }
double quartIn(double t) { return t * t * t * t; }
double quartOut(double t) { return 1 - std::pow(1 - t, 4); }
double quintIn(double t) { return t * t * t * t * t; }
double quintOut(double t) { return 1 - std::pow(1 - t, 5); }
// The formula alone would give 2^-10, about 0.00098, at t = 0, so the start is set to 0
// explicitly.
double expoIn(double t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
// Without the special case the curve would end at 1 - 2^-10, about 0.99902, instead of 1.
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
// (1 - t)(1 + t) is 1 - t^2; at 0.6 the root is 0.8 and the result 0.2.
double circIn(double t) { return 1 - std::sqrt((1 - t) * (1 + t)); }
// t(2 - t) is 1 - (1 - t)^2; at 0.4 the root of 0.64 gives 0.8.
double circOut(double t) { return std::sqrt(t * (2 - t)); }
double sineIn(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
// The same as sin(t * pi / 2), written through the cosine.
double sineOut(double t) { return std::cos((1 - t) * std::numbers::pi / 2); }
double bounceOut(double t) {
  // Four parabolas, each 7.5625 (x - centre)^2 + floor, centred on the bounce tops.
  struct Arc {
    // An arc applies below its end; arcs are tried in order, so the first end above t decides.
    double end, centre, floor;
  };
  for (const Arc a : {Arc{1 / 2.75, 0, 0}, Arc{2 / 2.75, 1.5 / 2.75, 0.75},
                      Arc{2.5 / 2.75, 2.25 / 2.75, 0.9375}}) {
    // At t = 0.5 the second arc applies. Its centre is 0.125 / 2.75 away and 7.5625 is 2.75
    // squared, so the result is 0.015625 + 0.75 = 0.765625.
    if (t < a.end) return 7.5625 * (t - a.centre) * (t - a.centre) + a.floor;
  }
  // The last arc has no upper bound and reaches 0.015625 + 0.984375 = 1 at t = 1.
  return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
// Both ends are set by hand. At t = 1 the sine is 0.5, so the formula alone would end at about
// 1.0005.
double elasticOut(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return std::exp2(-10 * t) * std::sin((t - 0.075) * 2 * std::numbers::pi / 0.3) + 1;
}
double elasticIn(double t) { return 1 - elasticOut(1 - t); }  // its mirror image
// Negative for t below about 0.63, which is the pull back before the move; at 0.5 it gives about
// -0.088. backOut mirrors this and rises above 1.
double backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
double backOut(double t) { return 1 - backIn(1 - t); }

// Each half runs its equation at double speed and half height, and the halves meet at 0.5. For the
// quartic pair at t = 0.25 this gives 0.5^4 / 2 = 0.03125.
double inOut(Equation in, Equation out, double t) {
  return t < 0.5 ? in(2 * t) / 2 : 0.5 + out(2 * t - 1) / 2;
}
// The halves change places, so the curve is flattest in the middle for the power equations. The
// quadratic pair gives 0.375 at t = 0.25 and 0.625 at t = 0.75.
double outIn(Equation in, Equation out, double t) {
  return t < 0.5 ? out(2 * t) / 2 : 0.5 + in(2 * t - 1) / 2;
}

// These functions carry the names of the curves they describe and share one signature, so the
// table below can hold them as plain function pointers.
double quadEaseIn(double t) { return quadIn(t); }
double quadEaseOut(double t) { return quadOut(t); }
// Written out instead of going through inOut(); at t = 0.75 both ways give 0.875.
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
// The closed form of the two sine halves; inOut(sineIn, sineOut, t) would give the same values.
double sineEaseInOut(double t) { return (1 - std::cos(std::numbers::pi * t)) / 2; }
double sineEaseOutIn(double t) { return outIn(sineIn, sineOut, t); }
double elasticEaseOutIn(double t) { return outIn(elasticIn, elasticOut, t); }
double bounceEaseIn(double t) { return bounceIn(t); }
double bounceEaseOut(double t) { return bounceOut(t); }
double bounceEaseInOut(double t) { return inOut(bounceIn, bounceOut, t); }
double bounceEaseOutIn(double t) { return outIn(bounceIn, bounceOut, t); }
double backEaseOutIn(double t) { return outIn(backIn, backOut, t); }

// One row of the comparison table: how to read a curve, and what its keys are expected to be.
struct Sampled {
  const char* name;
  // Returns a curve by value, so each test works on one of its own.
  EasingCurve (*read)();
  Equation equation;
  const char* times;          // the key times as the curve's table gives them
  std::vector<float> broken;  // times of keys whose in- and out-tangents differ
};

// Each sampled curve's key times, as its table prints them (SineEaseOutIn shares SineEaseInOut's).
constexpr const char* kQuadEaseInTimes =
    "0 0.06199995 0.1250001 0.1880002 0.2500003 0.3749987 0.4999971 0.6249955 0.7499939 0.8749923 "
    "1";
// The times are kept as text, separated by spaces, and timesOf() turns them into floats. Each list
// starts at 0 and ends at 1.
constexpr const char* kQuadEaseOutTimes =
    "0 0.1250001 0.2500003 0.3749987 0.4999971 0.6249955 0.7499939 0.8119931 0.8749923 0.9379915 1";
constexpr const char* kQuadEaseInOutTimes =
    "0 0.06199995 0.1250001 0.1880002 0.2500003 0.3169995 0.3849986 0.4489978 0.586996 0.6479952 "
    "0.7079945 0.7809935 0.8539926 0.9269916 1";
constexpr const char* kQuadEaseOutInTimes =
    "0 0.06199995 0.1250001 0.1870002 0.2500003 0.3179995 0.3849986 0.4489978 0.5369967 0.586996 "
    "0.6479952 0.7079945 0.7809935 0.8539926 0.9269916 1";
constexpr const char* kCubicEaseInTimes =
    "0 0.1920002 0.2660001 0.3329993 0.3979984 0.4599976 0.5199969 0.5769961 0.6339954 0.6899947 "
    "0.7979933 0.900992 1";
constexpr const char* kCubicEaseOutTimes =
    "0 0.09900002 0.2020002 0.3099996 0.3659988 0.4229981 0.4799974 0.5399966 0.6019958 0.666995 "
    "0.7339941 0.8079932 1";
constexpr const char* kCubicEaseInOutTimes =
    "0 0.09600002 0.1670002 0.2310003 0.2889998 0.349999 0.4069983 0.4589976 0.5709962 0.6219956 "
    "0.6749949 0.739994 0.8119931 0.8909921 1";
constexpr const char* kCubicEaseOutInTimes =
    "0 0.05799996 0.1180001 0.1810002 0.2490003 0.3079996 0.3729987 0.4359979 0.5829961 0.6569951 "
    "0.7259942 0.7889934 0.8449927 0.898992 0.9499913 1";
constexpr const char* kQuartEaseInTimes =
    "0 0.2500003 0.3969984 0.4619976 0.5219969 0.5779961 0.6299955 0.6829948 0.7339941 0.7819935 "
    "0.8289929 0.9169918 1";
constexpr const char* kQuartEaseOutTimes =
    "0 0.08299999 0.1710002 0.2180003 0.2660001 0.3169995 0.3699988 0.4219981 0.4779974 0.5379966 "
    "0.6029958 0.7499939 1";
constexpr const char* kQuartEaseInOutTimes =
    "0 0.1250001 0.1980002 0.2610002 0.3149995 0.3709988 0.4209981 0.4659975 0.5249968 0.5599964 "
    "0.6039958 0.6519952 0.7119944 0.7809935 0.8619925 1";
constexpr const char* kQuartEaseOutInTimes =
    "0 0.04799997 0.1 0.1560001 0.2190003 0.274 0.3409992 0.6109957 0.6889947 0.7569938 0.8149931 "
    "0.8669924 0.9139918 0.9579912 1";
constexpr const char* kQuintEaseInTimes =
    "0 0.2989997 0.4469978 0.511997 0.5689963 0.6209956 0.668995 0.7189943 0.7649937 0.8089932 "
    "0.8509926 0.9279916 1";
constexpr const char* kQuintEaseOutTimes =
    "0 0.07199997 0.1490001 0.1910002 0.2350003 0.2809999 0.3309993 0.3789987 0.430998 0.4879973 "
    "0.5529965 0.7009946 1";
constexpr const char* kQuintEaseInOutTimes =
    "0 0.1630002 0.2430003 0.3089996 0.3639989 0.4079983 0.4479978 0.4789974 0.5299968 0.5689963 "
    "0.6139957 0.665995 0.7159944 0.7769936 0.8509926 1";
constexpr const char* kQuintEaseOutInTimes =
    "0 0.03599999 0.07499997 0.1180001 0.1660002 0.2200003 0.2859999 0.3649988 0.6849948 0.7509939 "
    "0.8039932 0.8349928 0.8629925 0.9139918 0.9589912 1";
constexpr const char* kExpoEaseInTimes =
    "0 0.3129995 0.4889973 0.5589964 0.6199956 0.6729949 0.7209943 0.7669937 0.8089932 0.8469927 "
    "0.8819922 0.9449914 1";
constexpr const char* kExpoEaseOutTimes =
    "0 0.05499996 0.1180001 0.1530001 0.1910002 0.2330003 0.279 0.3269993 0.3799987 0.4409979 "
    "0.510997 0.6869947 1";
constexpr const char* kExpoEaseInOutTimes =
    "0 0.1720002 0.2660001 0.3349992 0.3869986 0.4259981 0.4589976 0.4839973 0.5229968 0.5549964 "
    "0.5929959 0.6399953 0.6899947 0.7559938 0.8439927 1";
constexpr const char* kExpoEaseOutInTimes =
    "0 0.028 0.05899996 0.09600002 0.1400001 0.1940002 0.2660001 0.3609989 0.6989946 0.7749936 "
    "0.8309929 0.8609925 0.8869922 0.9309916 0.9679911 1";
constexpr const char* kCircEaseInTimes =
    "0 0.09800002 0.1950002 0.2899998 0.3829986 0.4719975 0.5559964 0.6349954 0.7069945 0.7729936 "
    "0.8319929 0.8819922 0.9239917 0.9569913 0.9809909 0.9949908 1";
// The keys crowd together near 0, with first steps of 0.005 and 0.014, because the equation rises
// vertically there. CircEaseIn crowds near 1 for the same reason.
constexpr const char* kCircEaseOutTimes =
    "0 0.005 0.019 0.04299998 0.07599998 0.1180001 0.1680002 0.2270003 0.2929998 0.3649988 "
    "0.4439978 0.5279968 0.6169956 0.7099944 0.8049932 0.901992 1";
constexpr const char* kCircEaseInOutTimes =
    "0 0.1150001 0.2230003 0.3189994 0.3989984 0.4479978 0.4819973 0.4969971 0.5059971 0.5319967 "
    "0.5799961 0.6459953 0.7219943 0.8079932 0.901992 1";
constexpr const char* kCircEaseOutInTimes =
    "0 0.013 0.05199997 0.1150001 0.1980002 0.278 0.3649988 0.4419979 0.5809961 0.6769949 "
    "0.7719936 0.8539926 0.9159918 0.9619912 0.9899908 1";
constexpr const char* kSineEaseInTimes =
    "0 0.107 0.2150003 0.3249994 0.4389979 0.5539964 0.6789948 0.8149931 1";
constexpr const char* kSineEaseOutTimes =
    "0 0.1850002 0.3209994 0.4459978 0.5609964 0.6749949 0.7849935 0.8929921 1";
constexpr const char* kSineEaseInOutTimes =
    "0 0.1600001 0.2220003 0.2799999 0.3409992 0.3999984 0.4549977 0.5319967 0.5759962 0.6289955 "
    "0.6829948 0.7489939 0.818993 1";
constexpr const char* kElasticEaseOutInTimes =
    "0 0.04299998 0.05399996 0.06499995 0.07299997 0.08099999 0.1200001 0.1300001 0.1410001 "
    "0.1570001 0.1940002 0.2140003 0.2310003 0.2710001 0.2909998 0.3609989 0.6349954 0.7119944 "
    "0.7839935 0.8039932 0.8439927 0.8609925 0.8709924 0.8809922 0.9179918 0.9259917 0.9339916 "
    "0.9459914 0.9569913 1";
constexpr const char* kBounceEaseInTimes =
    "0 0.022 0.04499998 0.06799996 0.09100001 0.1360001 0.1590001 0.1820002 0.2040002 0.2270003 "
    "0.273 0.3179995 0.3629989 0.4079983 0.430998 0.4539977 0.4769974 0.4989971 0.5449966 0.589996 "
    "0.6359954 0.7289942 0.7739936 0.818993 0.8639925 0.9099919 0.9549913 0.977991 1";
constexpr const char* kBounceEaseOutTimes =
    "0 0.022 0.04499998 0.09 0.1350001 0.1810002 0.2260003 0.2710001 0.3639989 0.4089983 0.4549977 "
    "0.4999971 0.5229968 0.5459965 0.5679963 0.590996 0.6359954 0.6819948 0.7269942 0.7729936 "
    "0.7949933 0.817993 0.8409927 0.8639925 0.9089919 0.9319916 0.9549913 0.977991 1";
// There are 38 times here, the key count that the allocation test below expects for this curve.
constexpr const char* kBounceEaseInOutTimes =
    "0 0.022 0.04499998 0.06899996 0.09100001 0.1130001 0.1360001 0.1820002 0.2040002 0.2270003 "
    "0.2490003 0.272 0.2949997 0.3179995 0.3709988 0.4239981 0.4459978 0.4679975 0.4859973 "
    "0.5189969 0.5419966 0.5669963 0.590996 0.6359954 0.6819948 0.7049945 0.7279942 0.7499939 "
    "0.7729936 0.7949933 0.817993 0.8639925 0.8869922 0.9089919 0.9309916 0.9549913 0.977991 1";
constexpr const char* kBounceEaseOutInTimes =
    "0 0.022 0.04499998 0.09100001 0.1360001 0.1820002 0.2050002 0.2280003 0.2500003 0.273 "
    "0.2949997 0.3179995 0.3639989 0.3859986 0.4089983 0.430998 0.4549977 0.4779974 0.5189969 "
    "0.5449966 0.5659963 0.585996 0.6109957 0.6359954 0.6789948 0.6989946 0.7199943 0.743994 "
    "0.7689937 0.7939934 0.817993 0.8639925 0.9089919 0.9549913 0.977991 1";
constexpr const char* kBackEaseOutInTimes =
    "0 0.04399998 0.09 0.1380001 0.1900002 0.2410003 0.2989997 0.3459991 0.4589976 0.5489965 "
    "0.6809948 0.7329941 0.7779936 0.8089932 0.8389928 0.895992 0.9489914 1";

// The table is built on the first call and shared from then on, so references to its rows stay
// valid. Broken times must equal a key time exactly as a float, since they are found by
// comparison. For BounceEaseOut they are the keys nearest to 1/2.75 and 2/2.75, where two
// parabolas meet.
const std::vector<Sampled>& sampledCurves() {
  static const std::vector<Sampled> table{
      {"QuadEaseIn", &Curves::QuadEaseIn, quadEaseIn, kQuadEaseInTimes, {}},
      {"QuadEaseOut", &Curves::QuadEaseOut, quadEaseOut, kQuadEaseOutTimes, {}},
      {"QuadEaseInOut", &Curves::QuadEaseInOut, quadEaseInOut, kQuadEaseInOutTimes, {}},
      {"QuadEaseOutIn", &Curves::QuadEaseOutIn, quadEaseOutIn, kQuadEaseOutInTimes, {}},
      {"CubicEaseIn", &Curves::CubicEaseIn, cubicEaseIn, kCubicEaseInTimes, {}},
      {"CubicEaseOut", &Curves::CubicEaseOut, cubicEaseOut, kCubicEaseOutTimes, {}},
      {"CubicEaseInOut", &Curves::CubicEaseInOut, cubicEaseInOut, kCubicEaseInOutTimes, {}},
      {"CubicEaseOutIn", &Curves::CubicEaseOutIn, cubicEaseOutIn, kCubicEaseOutInTimes, {}},
      {"QuartEaseIn", &Curves::QuartEaseIn, quartEaseIn, kQuartEaseInTimes, {}},
      {"QuartEaseOut", &Curves::QuartEaseOut, quartEaseOut, kQuartEaseOutTimes, {}},
      {"QuartEaseInOut", &Curves::QuartEaseInOut, quartEaseInOut, kQuartEaseInOutTimes, {}},
      {"QuartEaseOutIn", &Curves::QuartEaseOutIn, quartEaseOutIn, kQuartEaseOutInTimes, {}},
      {"QuintEaseIn", &Curves::QuintEaseIn, quintEaseIn, kQuintEaseInTimes, {}},
      {"QuintEaseOut", &Curves::QuintEaseOut, quintEaseOut, kQuintEaseOutTimes, {}},
      {"QuintEaseInOut", &Curves::QuintEaseInOut, quintEaseInOut, kQuintEaseInOutTimes, {}},
      {"QuintEaseOutIn", &Curves::QuintEaseOutIn, quintEaseOutIn, kQuintEaseOutInTimes, {}},
      {"ExpoEaseIn", &Curves::ExpoEaseIn, expoEaseIn, kExpoEaseInTimes, {}},
      {"ExpoEaseOut", &Curves::ExpoEaseOut, expoEaseOut, kExpoEaseOutTimes, {}},
      {"ExpoEaseInOut", &Curves::ExpoEaseInOut, expoEaseInOut, kExpoEaseInOutTimes, {}},
      {"ExpoEaseOutIn", &Curves::ExpoEaseOutIn, expoEaseOutIn, kExpoEaseOutInTimes, {}},
      {"CircEaseIn", &Curves::CircEaseIn, circEaseIn, kCircEaseInTimes, {}},
      {"CircEaseOut", &Curves::CircEaseOut, circEaseOut, kCircEaseOutTimes, {}},
      {"CircEaseInOut", &Curves::CircEaseInOut, circEaseInOut, kCircEaseInOutTimes, {}},
      {"CircEaseOutIn", &Curves::CircEaseOutIn, circEaseOutIn, kCircEaseOutInTimes, {}},
      {"SineEaseIn", &Curves::SineEaseIn, sineEaseIn, kSineEaseInTimes, {}},
      {"SineEaseOut", &Curves::SineEaseOut, sineEaseOut, kSineEaseOutTimes, {}},
      {"SineEaseInOut", &Curves::SineEaseInOut, sineEaseInOut, kSineEaseInOutTimes, {}},
      {"SineEaseOutIn", &Curves::SineEaseOutIn, sineEaseOutIn, kSineEaseInOutTimes, {}},
      {"ElasticEaseOutIn", &Curves::ElasticEaseOutIn, elasticEaseOutIn, kElasticEaseOutInTimes, {}},
      {"BounceEaseIn",
       &Curves::BounceEaseIn,
       bounceEaseIn,
       kBounceEaseInTimes,
       {0.09100001f, 0.273f, 0.6359954f}},
      {"BounceEaseOut",
       &Curves::BounceEaseOut,
       bounceEaseOut,
       kBounceEaseOutTimes,
       {0.3639989f, 0.7269942f}},
      {"BounceEaseInOut",
       &Curves::BounceEaseInOut,
       bounceEaseInOut,
       kBounceEaseInOutTimes,
       {0.1360001f, 0.3179995f, 0.6819948f, 0.8639925f}},
      {"BounceEaseOutIn",
       &Curves::BounceEaseOutIn,
       bounceEaseOutIn,
       kBounceEaseOutInTimes,
       {0.1820002f, 0.3639989f, 0.6359954f, 0.817993f}},
      {"BackEaseOutIn", &Curves::BackEaseOutIn, backEaseOutIn, kBackEaseOutInTimes, {}},
  };
  return table;
}

// Copies the keys out, so later changes to the curve do not reach the result.
std::vector<Keyframe> keysOf(const EasingCurve& c) {
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < c.size(); ++i) keys.push_back(c.key(i));
  return keys;
}

/// The chord slope between keys a and b.
double chord(const EasingCurve& c, std::size_t a, std::size_t b) {
  const auto k = keysOf(c);
  // The braces widen the first operand to double, so the subtraction adds no float rounding. The
  // two keys must have different times. For the first two keys of ExpoEaseOut this is 0.3169797 /
  // 0.05499996, about 5.7633.
  return (double{k[b].value} - k[a].value) / (double{k[b].time} - k[a].time);
}

/// The times of a printed table, as floats.
std::vector<float> timesOf(const char* printed) {
  std::vector<float> times;
  std::istringstream in(printed);
  // strtof rounds each word straight to float; going through double could round twice and miss the
  // exact key time.
  for (std::string word; in >> word;) times.push_back(std::strtof(word.c_str(), nullptr));
  return times;
}

TEST(Curves, SampledKeysSitAtTheirTablesTimesOnTheirEquations) {
  for (const Sampled& s : sampledCurves()) {
    SCOPED_TRACE(s.name);
    const EasingCurve curve = s.read();
    const std::vector<float> times = timesOf(s.times);
    // The loop below indexes the times by key number, so a different count must stop the test
    // here.
    ASSERT_EQ(curve.size(), times.size());
    const auto keys = keysOf(curve);
    EXPECT_EQ(keys.back().value, 1.0f);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Times are compared exactly, because they come from the same printed digits. Values get a
      // small tolerance, since the equation is computed in double.
      EXPECT_EQ(keys[i].time, times[i]) << "key " << i;
      EXPECT_NEAR(keys[i].value, s.equation(times[i]), 1e-6) << "key " << i;
    }
  }
}

// An end key takes the slope of its single neighbouring chord, an inner key the mean of the chords
// on both sides, and a broken key the left chord coming in and the right one going out. Key 1 of
// ExpoEaseOut has chords of about 5.7633 and 3.8360, whose mean is about 4.7996.
TEST(Curves, TangentsFollowTheChordRuleWithBrokenBounceKeys) {
  for (const Sampled& s : sampledCurves()) {
    SCOPED_TRACE(s.name);
    const EasingCurve curve = s.read();
    const auto keys = keysOf(curve);
    const std::size_t last = keys.size() - 1;
    auto expectSlope = [](float actual, double expected, std::size_t i) {
      // The tolerance grows with the slope, and the fixed part keeps it above zero for slopes near
      // 0.
      EXPECT_NEAR(actual, expected, 1e-6 * std::abs(expected) + 1e-6) << "key " << i;
    };
    // Counts the broken keys actually met, so a listed time that matches no key makes the test
    // fail instead of being ignored.
    std::size_t brokenSeen = 0;
    for (std::size_t i = 0; i <= last; ++i) {
      // The first key has no left neighbour and the last no right one; the nearest existing chord
      // is used there to keep the indices in range.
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

// Only the keys lie on the equation; between them the curve is interpolated. The largest deviation
// over 1001 evenly spaced points has to stay below 0.05.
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

// One tangent stands for both sides of a key, so this form suits only curves without broken keys.
struct PrintedKey {
  float time, value, tangent;
};

void expectPrinted(const EasingCurve& curve, const std::vector<PrintedKey>& printed) {
  ASSERT_EQ(curve.size(), printed.size());
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const Keyframe k = curve.key(i);
    // Proportional to the slope: a tangent of 19.97499 may be off by about 0.00004.
    const float tolerance = 2e-6f * std::abs(printed[i].tangent);
    EXPECT_NEAR(k.time, printed[i].time, 1e-6) << "key " << i;
    EXPECT_NEAR(k.value, printed[i].value, 1e-6) << "key " << i;
    EXPECT_NEAR(k.inTangent, printed[i].tangent, tolerance) << "key " << i;
    EXPECT_NEAR(k.outTangent, printed[i].tangent, tolerance) << "key " << i;
  }
}

// The rows are literals, so this test does not depend on the equations or on chord(). The last
// tangent is the final chord, 0.0085495 / 0.3130053, about 0.0273.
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

// The equation is vertical at 0, but the first tangent is a chord and stays finite: 0.09987493 /
// 0.005 is about 19.975.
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
  // The 34 sampled curves plus the three added by hand; a row lost from the table would show up
  // here.
  ASSERT_EQ(all.size(), 37u);
  for (const auto& [name, curve] : all) {
    SCOPED_TRACE(name);
    EXPECT_EQ(curve.evaluate(1), 1.0f);
    EXPECT_EQ(curve.evaluate(1.7f), 1.0f);
    // BackEaseOutIn does not start at exactly zero but at a rounding remainder, which the next
    // test derives.
    const float first = name == "BackEaseOutIn" ? 1.110223e-16f : 0.0f;
    EXPECT_FLOAT_EQ(curve.evaluate(0), first);
    EXPECT_FLOAT_EQ(curve.evaluate(-0.5f), first);
  }
}

TEST(Curves, BackEaseOutInStartsAtItsDoublePrecisionRounding) {
  const Keyframe first = Curves::BackEaseOutIn().key(0);
  // In double precision the sum does not cancel fully and leaves about 2.2e-16, half of which is
  // the stored value. Reordering the terms could change the remainder.
  EXPECT_EQ(first.value, static_cast<float>((1.70158 - 2.70158 + 1) / 2));
  EXPECT_NEAR(first.value, 1.110223e-16f, 1e-22f);
}

TEST(Curves, LinearAndSquareAreTheirGivenTables) {
  EXPECT_FLOAT_EQ(Curves::Linear().evaluate(0.3f), 0.3f);
  const EasingCurve square = Curves::Square();
  struct Case {
    float t, expected;
  };
  // Square is a staircase: 0 before 0.5, then 0.5 from there on, and 1 only at the very end. A
  // step is already taken at its own key time.
  for (const Case c : {Case{0.49f, 0}, Case{0.5f, 0.5f}, Case{0.99f, 0.5f}, Case{1, 1}}) {
    EXPECT_EQ(square.evaluate(c.t), c.expected) << "t = " << c.t;
  }
}

TEST(Curves, GameCurvesFollowTheirEquationsMidway) {
  // The expected values are 1 - 1/32 = 0.96875 here and about 0.866 below. The limit of 0.01 is
  // tighter than the general one of 0.05.
  EXPECT_NEAR(Curves::ExpoEaseOut().evaluate(0.5f), 1 - std::pow(2.0, -5), 0.01);
  EXPECT_NEAR(Curves::CircEaseOut().evaluate(0.5f), std::sqrt(0.75), 0.01);
}

TEST(Curves, AKeyTimeHitExactlyGivesThatKeysValue) {
  // In its first half the curve follows 2 * t^2, and 2 * 0.125^2 is 0.03125.
  EXPECT_NEAR(Curves::QuadEaseInOut().evaluate(0.1250001f), 0.03125004f, 1e-7f);
  for (const Sampled& s : sampledCurves()) {
    const EasingCurve curve = s.read();
    // No tolerance is given: at a key time the interpolation must return the stored value itself,
    // also at broken keys.
    for (const Keyframe& k : keysOf(curve)) EXPECT_EQ(curve.evaluate(k.time), k.value) << s.name;
  }
}

TEST(Curves, SmoothIsQuadEaseInOut) {
  const EasingCurve smooth = Curves::Smooth();
  const EasingCurve quad = Curves::QuadEaseInOut();
  // Runs from -0.01 to 1.01, so the held values beyond both ends are compared too.
  for (int i = -10; i <= 1010; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    EXPECT_EQ(smooth.evaluate(t), quad.evaluate(t)) << "t = " << t;
  }
}

TEST(Curves, BounceEaseOutHasACornerAtItsFirstFloorContact) {
  const EasingCurve bounce = Curves::BounceEaseOut();
  // Key 8 is the one nearest to 1/2.75, where the first parabola ends. The curve arrives there
  // rising at about 4.77 and leaves falling at about 2.40, so the two tangents must not be
  // averaged.
  const Keyframe corner = bounce.key(8);
  EXPECT_FLOAT_EQ(corner.time, 0.3639989f);
  EXPECT_NEAR(corner.inTangent, 4.77, 0.005);
  EXPECT_NEAR(corner.outTangent, -2.40, 0.005);
}

TEST(Curves, EachReadIsANewCurveAndTakesNoAllocation) {
  // The counter covers global operator new in the whole program, so nothing but the three reads
  // may stand between here and the comparison.
  const std::size_t before = tween_testing::allocationCount();
  EasingCurve a = Curves::ExpoEaseOut();
  const EasingCurve b = Curves::ExpoEaseOut();
  const EasingCurve big = Curves::BounceEaseInOut();
  EXPECT_EQ(tween_testing::allocationCount(), before);
  // key() hands out a copy, so the change reaches the curve only through setKey().
  Keyframe changed = a.key(6);
  changed.value = 0.1f;
  a.setKey(6, changed);
  // Key 6 lies at time 0.279. Changing it in one curve must leave the other curve, and later
  // reads, at 0.8554139.
  EXPECT_NE(a.evaluate(0.279f), b.evaluate(0.279f));
  EXPECT_FLOAT_EQ(b.evaluate(0.279f), 0.8554139f);
  EXPECT_FLOAT_EQ(Curves::ExpoEaseOut().evaluate(0.279f), 0.8554139f) << "the table is untouched";
  // The curve with 38 keys was among those read without an allocation, so the check also covers a
  // long table.
  EXPECT_EQ(big.size(), 38u);
}

}  // namespace
