/*
 * Supplies the named easing curves, nearly all of them sampled from an easing equation at a fixed
 * list of key times. A getter passes its equation and times as template arguments to sampled or
 * sampledBroken, which build the table on the first call and from then on return curves over that
 * same table. Linear and Square spell out their keyframes instead, and Smooth is another name for
 * QuadEaseInOut. The lists run from 0 to 1 in rising order, and their spacing decides how closely
 * a table follows its equation.
 */
#include "tween/curves/curves.h"

#include <limits>
#include <span>

#include "tween/curves/penner.h"
#include "tween/curves/sampled_curve.h"

namespace tween {
namespace {

// Key times of each sampled table, as the tables have always had them.
constexpr float kQuadEaseIn[] = {0.0f,       0.06199995f, 0.1250001f, 0.1880002f,
                                 0.2500003f, 0.3749987f,  0.4999971f, 0.6249955f,
                                 0.7499939f, 0.8749923f,  1.0f};
// Mirrors kQuadEaseIn: each time is about one minus a time there, so 0.062 becomes 0.938 and the
// close spacing moves to the end. The other In and Out pairs of the power, expo, circ and sine
// tables are mirrored in the same way.
constexpr float kQuadEaseOut[] = {0.0f,       0.1250001f, 0.2500003f, 0.3749987f,
                                  0.4999971f, 0.6249955f, 0.7499939f, 0.8119931f,
                                  0.8749923f, 0.9379915f, 1.0f};
// No key sits on the joint of the two halves at 0.5. Its neighbours are 0.449 and 0.587, and the
// curve between them is left to interpolation.
constexpr float kQuadEaseInOut[] = {0.0f,       0.06199995f, 0.1250001f, 0.1880002f, 0.2500003f,
                                    0.3169995f, 0.3849986f,  0.4489978f, 0.586996f,  0.6479952f,
                                    0.7079945f, 0.7809935f,  0.8539926f, 0.9269916f, 1.0f};
// Has one key more than kQuadEaseInOut, at 0.537, just past the point where the two halves meet.
constexpr float kQuadEaseOutIn[] = {
    0.0f,       0.06199995f, 0.1250001f, 0.1870002f, 0.2500003f, 0.3179995f, 0.3849986f, 0.4489978f,
    0.5369967f, 0.586996f,   0.6479952f, 0.7079945f, 0.7809935f, 0.8539926f, 0.9269916f, 1.0f};
// A cubic starts so flat that the first key after zero can wait until 0.192, where the value is
// still only about 0.007. The keys then follow at steps of roughly 0.06 to 0.07 up to 0.69.
constexpr float kCubicEaseIn[] = {0.0f,       0.1920002f, 0.2660001f, 0.3329993f, 0.3979984f,
                                  0.4599976f, 0.5199969f, 0.5769961f, 0.6339954f, 0.6899947f,
                                  0.7979933f, 0.900992f,  1.0f};
// Ends with the long step from 0.808 to 1, the counterpart of the flat start of kCubicEaseIn. An
// edit to one list needs the matching edit in the other to keep the pair symmetric.
constexpr float kCubicEaseOut[] = {0.0f,       0.09900002f, 0.2020002f, 0.3099996f, 0.3659988f,
                                   0.4229981f, 0.4799974f,  0.5399966f, 0.6019958f, 0.666995f,
                                   0.7339941f, 0.8079932f,  1.0f};
constexpr float kCubicEaseInOut[] = {0.0f,       0.09600002f, 0.1670002f, 0.2310003f, 0.2889998f,
                                     0.349999f,  0.4069983f,  0.4589976f, 0.5709962f, 0.6219956f,
                                     0.6749949f, 0.739994f,   0.8119931f, 0.8909921f, 1.0f};
// The Out half slows to a stop before the In half sets off, so the middle is flat and needs no key
// between 0.436 and 0.583.
constexpr float kCubicEaseOutIn[] = {
    0.0f,       0.05799996f, 0.1180001f, 0.1810002f, 0.2490003f, 0.3079996f, 0.3729987f, 0.4359979f,
    0.5829961f, 0.6569951f,  0.7259942f, 0.7889934f, 0.8449927f, 0.898992f,  0.9499913f, 1.0f};
// The flat start grows with the power: at 0.25 a fourth power has reached only about 0.004.
constexpr float kQuartEaseIn[] = {0.0f,       0.2500003f, 0.3969984f, 0.4619976f, 0.5219969f,
                                  0.5779961f, 0.6299955f, 0.6829948f, 0.7339941f, 0.7819935f,
                                  0.8289929f, 0.9169918f, 1.0f};
constexpr float kQuartEaseOut[] = {0.0f,       0.08299999f, 0.1710002f, 0.2180003f, 0.2660001f,
                                   0.3169995f, 0.3699988f,  0.4219981f, 0.4779974f, 0.5379966f,
                                   0.6029958f, 0.7499939f,  1.0f};
// The steepest part is in the middle, and the keys on either side of it, 0.466 and 0.525, lie
// close together.
constexpr float kQuartEaseInOut[] = {
    0.0f,       0.1250001f, 0.1980002f, 0.2610002f, 0.3149995f, 0.3709988f, 0.4209981f, 0.4659975f,
    0.5249968f, 0.5599964f, 0.6039958f, 0.6519952f, 0.7119944f, 0.7809935f, 0.8619925f, 1.0f};
// The flat middle is wider than in the cubic list, and the gap grows with it, from 0.341 to 0.611.
constexpr float kQuartEaseOutIn[] = {0.0f,       0.04799997f, 0.1f,       0.1560001f, 0.2190003f,
                                     0.274f,     0.3409992f,  0.6109957f, 0.6889947f, 0.7569938f,
                                     0.8149931f, 0.8669924f,  0.9139918f, 0.9579912f, 1.0f};
// At the second key, 0.299, a fifth power is still only about 0.0024.
constexpr float kQuintEaseIn[] = {0.0f,       0.2989997f, 0.4469978f, 0.511997f,  0.5689963f,
                                  0.6209956f, 0.668995f,  0.7189943f, 0.7649937f, 0.8089932f,
                                  0.8509926f, 0.9279916f, 1.0f};
constexpr float kQuintEaseOut[] = {0.0f,       0.07199997f, 0.1490001f, 0.1910002f, 0.2350003f,
                                   0.2809999f, 0.3309993f,  0.3789987f, 0.430998f,  0.4879973f,
                                   0.5529965f, 0.7009946f,  1.0f};
constexpr float kQuintEaseInOut[] = {
    0.0f,       0.1630002f, 0.2430003f, 0.3089996f, 0.3639989f, 0.4079983f, 0.4479978f, 0.4789974f,
    0.5299968f, 0.5689963f, 0.6139957f, 0.665995f,  0.7159944f, 0.7769936f, 0.8509926f, 1.0f};
// The keyless middle reaches from 0.365 to 0.685, while both ends, where the curve is steep, keep
// short steps.
constexpr float kQuintEaseOutIn[] = {0.0f,       0.03599999f, 0.07499997f, 0.1180001f,
                                     0.1660002f, 0.2200003f,  0.2859999f,  0.3649988f,
                                     0.6849948f, 0.7509939f,  0.8039932f,  0.8349928f,
                                     0.8629925f, 0.9139918f,  0.9589912f,  1.0f};
// For an exponential of the form 2^(10(t - 1)), the value at 0.313 is about 0.009, so one long
// first step is enough here too.
constexpr float kExpoEaseIn[] = {0.0f,       0.3129995f, 0.4889973f, 0.5589964f, 0.6199956f,
                                 0.6729949f, 0.7209943f, 0.7669937f, 0.8089932f, 0.8469927f,
                                 0.8819922f, 0.9449914f, 1.0f};
constexpr float kExpoEaseOut[] = {0.0f,       0.05499996f, 0.1180001f, 0.1530001f, 0.1910002f,
                                  0.2330003f, 0.279f,      0.3269993f, 0.3799987f, 0.4409979f,
                                  0.510997f,  0.6869947f,  1.0f};
constexpr float kExpoEaseInOut[] = {
    0.0f,       0.1720002f, 0.2660001f, 0.3349992f, 0.3869986f, 0.4259981f, 0.4589976f, 0.4839973f,
    0.5229968f, 0.5549964f, 0.5929959f, 0.6399953f, 0.6899947f, 0.7559938f, 0.8439927f, 1.0f};
// Holds the widest step of all the lists, 0.338 between 0.361 and 0.699, across the part where the
// curve hardly moves.
constexpr float kExpoEaseOutIn[] = {0.0f,       0.028f,     0.05899996f, 0.09600002f,
                                    0.1400001f, 0.1940002f, 0.2660001f,  0.3609989f,
                                    0.6989946f, 0.7749936f, 0.8309929f,  0.8609925f,
                                    0.8869922f, 0.9309916f, 0.9679911f,  1.0f};
// The times are the sines of equal angles of 5.625 degrees: 0.098, 0.195, 0.290 and so on. This
// spaces the keys evenly along the quarter circle, and so puts them closest near 1, where the
// curve turns vertical and even steps in time would miss most of the rise.
constexpr float kCircEaseIn[] = {0.0f,       0.09800002f, 0.1950002f, 0.2899998f, 0.3829986f,
                                 0.4719975f, 0.5559964f,  0.6349954f, 0.7069945f, 0.7729936f,
                                 0.8319929f, 0.8819922f,  0.9239917f, 0.9569913f, 0.9809909f,
                                 0.9949908f, 1.0f};
// One minus the cosines of the same angles, which gives 0.005, 0.019 and 0.043 at the vertical
// start.
constexpr float kCircEaseOut[] = {0.0f,       0.005f,     0.019f,     0.04299998f, 0.07599998f,
                                  0.1180001f, 0.1680002f, 0.2270003f, 0.2929998f,  0.3649988f,
                                  0.4439978f, 0.5279968f, 0.6169956f, 0.7099944f,  0.8049932f,
                                  0.901992f,  1.0f};
// Both quarter circles are vertical at 0.5, so the keys close in on it from either side, up to
// 0.497 and 0.506.
constexpr float kCircEaseInOut[] = {
    0.0f,       0.1150001f, 0.2230003f, 0.3189994f, 0.3989984f, 0.4479978f, 0.4819973f, 0.4969971f,
    0.5059971f, 0.5319967f, 0.5799961f, 0.6459953f, 0.7219943f, 0.8079932f, 0.901992f,  1.0f};
// Here the vertical parts lie at the two ends, which explains the short steps up to 0.013 and from
// 0.990.
constexpr float kCircEaseOutIn[] = {
    0.0f,       0.013f,     0.05199997f, 0.1150001f, 0.1980002f, 0.278f,     0.3649988f, 0.4419979f,
    0.5809961f, 0.6769949f, 0.7719936f,  0.8539926f, 0.9159918f, 0.9619912f, 0.9899908f, 1.0f};
// A sine bends gently, so nine keys are enough. The last step, from 0.815 to 1, can be long
// because the curve is almost straight there.
constexpr float kSineEaseIn[] = {0.0f,       0.107f,     0.2150003f, 0.3249994f, 0.4389979f,
                                 0.5539964f, 0.6789948f, 0.8149931f, 1.0f};
constexpr float kSineEaseOut[] = {0.0f,       0.1850002f, 0.3209994f, 0.4459978f, 0.5609964f,
                                  0.6749949f, 0.7849935f, 0.8929921f, 1.0f};
constexpr float kSineEaseInOut[] = {0.0f,       0.1600001f, 0.2220003f, 0.2799999f, 0.3409992f,
                                    0.3999984f, 0.4549977f, 0.5319967f, 0.5759962f, 0.6289955f,
                                    0.6829948f, 0.7489939f, 0.818993f,  1.0f};
// The curve swings about its level while it settles, so the keys bunch around its turning points,
// for example from 0.043 to 0.081 and from 0.12 to 0.157. Thinning out a bunch would flatten that
// swing.
constexpr float kElasticEaseOutIn[] = {
    0.0f,       0.04299998f, 0.05399996f, 0.06499995f, 0.07299997f, 0.08099999f,
    0.1200001f, 0.1300001f,  0.1410001f,  0.1570001f,  0.1940002f,  0.2140003f,
    0.2310003f, 0.2710001f,  0.2909998f,  0.3609989f,  0.6349954f,  0.7119944f,
    0.7839935f, 0.8039932f,  0.8439927f,  0.8609925f,  0.8709924f,  0.8809922f,
    0.9179918f, 0.9259917f,  0.9339916f,  0.9459914f,  0.9569913f,  1.0f};
// The curve is a chain of arcs that meet in sharp corners. The corners have keys of their own, and
// further keys between them trace each arc.
constexpr float kBounceEaseIn[] = {0.0f,       0.022f,     0.04499998f, 0.06799996f, 0.09100001f,
                                   0.1360001f, 0.1590001f, 0.1820002f,  0.2040002f,  0.2270003f,
                                   0.273f,     0.3179995f, 0.3629989f,  0.4079983f,  0.430998f,
                                   0.4539977f, 0.4769974f, 0.4989971f,  0.5449966f,  0.589996f,
                                   0.6359954f, 0.7289942f, 0.7739936f,  0.818993f,   0.8639925f,
                                   0.9099919f, 0.9549913f, 0.977991f,   1.0f};
// Corner times, passed along with the key times. Each repeats a value of kBounceEaseIn digit for
// digit, so a key that moves there has to move here as well.
constexpr float kBounceEaseInBroken[] = {0.09100001f, 0.273f, 0.6359954f};
constexpr float kBounceEaseOut[] = {
    0.0f,       0.022f,     0.04499998f, 0.09f,      0.1350001f, 0.1810002f, 0.2260003f, 0.2710001f,
    0.3639989f, 0.4089983f, 0.4549977f,  0.4999971f, 0.5229968f, 0.5459965f, 0.5679963f, 0.590996f,
    0.6359954f, 0.6819948f, 0.7269942f,  0.7729936f, 0.7949933f, 0.817993f,  0.8409927f, 0.8639925f,
    0.9089919f, 0.9319916f, 0.9549913f,  0.977991f,  1.0f};
// In Penner's bounce the first arcs meet at 1/2.75 and 2/2.75, about 0.364 and 0.727. Both are
// also keys of kBounceEaseOut.
constexpr float kBounceEaseOutBroken[] = {0.3639989f, 0.7269942f};
constexpr float kBounceEaseInOut[] = {
    0.0f,       0.022f,     0.04499998f, 0.06899996f, 0.09100001f, 0.1130001f, 0.1360001f,
    0.1820002f, 0.2040002f, 0.2270003f,  0.2490003f,  0.272f,      0.2949997f, 0.3179995f,
    0.3709988f, 0.4239981f, 0.4459978f,  0.4679975f,  0.4859973f,  0.5189969f, 0.5419966f,
    0.5669963f, 0.590996f,  0.6359954f,  0.6819948f,  0.7049945f,  0.7279942f, 0.7499939f,
    0.7729936f, 0.7949933f, 0.817993f,   0.8639925f,  0.8869922f,  0.9089919f, 0.9309916f,
    0.9549913f, 0.977991f,  1.0f};
// The first two are half of 0.273 and 0.636, because the In half is squeezed into the first half
// of the time. The last two mirror them: 1 - 0.318 = 0.682 and 1 - 0.136 = 0.864.
constexpr float kBounceEaseInOutBroken[] = {0.1360001f, 0.3179995f, 0.6819948f, 0.8639925f};
constexpr float kBounceEaseOutIn[] = {
    0.0f,       0.022f,     0.04499998f, 0.09100001f, 0.1360001f, 0.1820002f,
    0.2050002f, 0.2280003f, 0.2500003f,  0.273f,      0.2949997f, 0.3179995f,
    0.3639989f, 0.3859986f, 0.4089983f,  0.430998f,   0.4549977f, 0.4779974f,
    0.5189969f, 0.5449966f, 0.5659963f,  0.585996f,   0.6109957f, 0.6359954f,
    0.6789948f, 0.6989946f, 0.7199943f,  0.743994f,   0.7689937f, 0.7939934f,
    0.817993f,  0.8639925f, 0.9089919f,  0.9549913f,  0.977991f,  1.0f};
// Half of 0.364 and 0.727 gives 0.182 and 0.364, and their mirror images are 0.636 and 0.818.
constexpr float kBounceEaseOutInBroken[] = {0.1820002f, 0.3639989f, 0.6359954f, 0.817993f};
// With the Out half first, the overshoot falls in the middle: the curve climbs past 0.5, returns
// to it and dips below before the final rise. That is why this flat-looking region still has keys
// at 0.459 and 0.549.
constexpr float kBackEaseOutIn[] = {0.0f,       0.04399998f, 0.09f,      0.1380001f, 0.1900002f,
                                    0.2410003f, 0.2989997f,  0.3459991f, 0.4589976f, 0.5489965f,
                                    0.6809948f, 0.7329941f,  0.7779936f, 0.8089932f, 0.8389928f,
                                    0.895992f,  0.9489914f,  1.0f};

}  // namespace

/// The table of one sampled curve, built on first use and never changed or freed after.
template <penner::Equation kEquation, const auto& kTimes>
EasingCurve Curves::sampled() {
  // Each different pair of equation and times is a separate instantiation with its own static. C++
  // initialises it once even if several threads make the first call, and since the times are
  // compile-time constants, other static initialisers may ask for a curve too.
  static const EasingCurve table = sampleEquation(kEquation, kTimes);
  // The tag selects the constructor for curves over a shared table in place of the ordinary copy
  // constructor.
  return EasingCurve(EasingCurve::SharedTable{}, table);
}

// The same scheme for curves with corners, whose times go to sampleEquation as a third argument.
// kBroken is part of the instantiation as well, so a different corner list would get a separate
// table.
template <penner::Equation kEquation, const auto& kTimes, const auto& kBroken>
EasingCurve Curves::sampledBroken() {
  static const EasingCurve table = sampleEquation(kEquation, kTimes, kBroken);
  return EasingCurve(EasingCurve::SharedTable{}, table);
}

EasingCurve Curves::Linear() {
  // Both keys have slope 1, the slope of the straight line from (0, 0) to (1, 1), so a Hermite
  // segment between them is that line: at 0.25 its terms 0.1406 + 0.1563 - 0.0469 add up to 0.25.
  static const EasingCurve table{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)};
  return EasingCurve(EasingCurve::SharedTable{}, table);
}

// Returns a curve over the same table as QuadEaseInOut, so a change to those key times shows up
// here as well.
EasingCurve Curves::Smooth() { return QuadEaseInOut(); }

EasingCurve Curves::Square() {
  // An infinite slope marks a jump. Ordinary Hermite arithmetic would turn it into infinity or
  // NaN, so this curve depends on an evaluator that treats such a segment as constant.
  constexpr float kStep = std::numeric_limits<float>::infinity();
  // With segments that hold the value of their left key, the result is 0 before 0.5, then 0.5, and
  // 1 only at the very end.
  static const EasingCurve table{Keyframe(0, 0, 0, 0), Keyframe(0.5f, 0.5f, kStep, kStep),
                                 Keyframe(1, 1, 0, 0)};
  return EasingCurve(EasingCurve::SharedTable{}, table);
}

EasingCurve Curves::QuadEaseIn() { return sampled<penner::quadIn, kQuadEaseIn>(); }
EasingCurve Curves::QuadEaseOut() { return sampled<penner::quadOut, kQuadEaseOut>(); }
EasingCurve Curves::QuadEaseInOut() {
  // The combined equation is put together at compile time from the two halves. Their order
  // matters: inOut and outIn both take the In equation first and the Out equation second.
  return sampled<penner::inOut<penner::quadIn, penner::quadOut>, kQuadEaseInOut>();
}
EasingCurve Curves::QuadEaseOutIn() {
  return sampled<penner::outIn<penner::quadIn, penner::quadOut>, kQuadEaseOutIn>();
}
EasingCurve Curves::CubicEaseIn() { return sampled<penner::cubicIn, kCubicEaseIn>(); }
EasingCurve Curves::CubicEaseOut() { return sampled<penner::cubicOut, kCubicEaseOut>(); }
EasingCurve Curves::CubicEaseInOut() {
  return sampled<penner::inOut<penner::cubicIn, penner::cubicOut>, kCubicEaseInOut>();
}
EasingCurve Curves::CubicEaseOutIn() {
  return sampled<penner::outIn<penner::cubicIn, penner::cubicOut>, kCubicEaseOutIn>();
}
EasingCurve Curves::QuartEaseIn() { return sampled<penner::quartIn, kQuartEaseIn>(); }
EasingCurve Curves::QuartEaseOut() { return sampled<penner::quartOut, kQuartEaseOut>(); }
EasingCurve Curves::QuartEaseInOut() {
  return sampled<penner::inOut<penner::quartIn, penner::quartOut>, kQuartEaseInOut>();
}
EasingCurve Curves::QuartEaseOutIn() {
  return sampled<penner::outIn<penner::quartIn, penner::quartOut>, kQuartEaseOutIn>();
}
EasingCurve Curves::QuintEaseIn() { return sampled<penner::quintIn, kQuintEaseIn>(); }
EasingCurve Curves::QuintEaseOut() { return sampled<penner::quintOut, kQuintEaseOut>(); }
EasingCurve Curves::QuintEaseInOut() {
  return sampled<penner::inOut<penner::quintIn, penner::quintOut>, kQuintEaseInOut>();
}
EasingCurve Curves::QuintEaseOutIn() {
  return sampled<penner::outIn<penner::quintIn, penner::quintOut>, kQuintEaseOutIn>();
}
EasingCurve Curves::ExpoEaseIn() { return sampled<penner::expoIn, kExpoEaseIn>(); }
EasingCurve Curves::ExpoEaseOut() { return sampled<penner::expoOut, kExpoEaseOut>(); }
EasingCurve Curves::ExpoEaseInOut() {
  return sampled<penner::inOut<penner::expoIn, penner::expoOut>, kExpoEaseInOut>();
}
EasingCurve Curves::ExpoEaseOutIn() {
  return sampled<penner::outIn<penner::expoIn, penner::expoOut>, kExpoEaseOutIn>();
}
EasingCurve Curves::CircEaseIn() { return sampled<penner::circIn, kCircEaseIn>(); }
EasingCurve Curves::CircEaseOut() { return sampled<penner::circOut, kCircEaseOut>(); }
EasingCurve Curves::CircEaseInOut() {
  return sampled<penner::inOut<penner::circIn, penner::circOut>, kCircEaseInOut>();
}
EasingCurve Curves::CircEaseOutIn() {
  return sampled<penner::outIn<penner::circIn, penner::circOut>, kCircEaseOutIn>();
}
EasingCurve Curves::SineEaseIn() { return sampled<penner::sineIn, kSineEaseIn>(); }
EasingCurve Curves::SineEaseOut() { return sampled<penner::sineOut, kSineEaseOut>(); }
EasingCurve Curves::SineEaseInOut() {
  return sampled<penner::inOut<penner::sineIn, penner::sineOut>, kSineEaseInOut>();
}
EasingCurve Curves::SineEaseOutIn() {
  return sampled<penner::outIn<penner::sineIn, penner::sineOut>, kSineEaseInOut>();
}
EasingCurve Curves::ElasticEaseOutIn() {
  return sampled<penner::outIn<penner::elasticIn, penner::elasticOut>, kElasticEaseOutIn>();
}
EasingCurve Curves::BounceEaseIn() {
  // The equation, the key times and the corner times must belong to the same curve. The compiler
  // would accept a list taken from another one, since all of them are plain float arrays.
  return sampledBroken<penner::bounceIn, kBounceEaseIn, kBounceEaseInBroken>();
}
EasingCurve Curves::BounceEaseOut() {
  return sampledBroken<penner::bounceOut, kBounceEaseOut, kBounceEaseOutBroken>();
}
EasingCurve Curves::BounceEaseInOut() {
  return sampledBroken<penner::inOut<penner::bounceIn, penner::bounceOut>, kBounceEaseInOut,
                       kBounceEaseInOutBroken>();
}
EasingCurve Curves::BounceEaseOutIn() {
  return sampledBroken<penner::outIn<penner::bounceIn, penner::bounceOut>, kBounceEaseOutIn,
                       kBounceEaseOutInBroken>();
}
EasingCurve Curves::BackEaseOutIn() {
  return sampled<penner::outIn<penner::backIn, penner::backOut>, kBackEaseOutIn>();
}

}  // namespace tween
