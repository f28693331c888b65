#include "tween/curves/penner.h"

#include <cmath>
#include <numbers>

namespace tween::penner {
namespace {
// Overshoot s = 1.70158 and s + 1, written as the equations state them (not summed here, which
// would round differently).
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackOvershootPlusOne = 2.70158;
// Period 0.3 with amplitude 1, so the phase shift is a quarter period (0.075; the in-equation,
// mirrored, shifts by 1.075).
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticShift = 0.075;
constexpr double kElasticInShift = 1.075;
constexpr double kTwoPi = 2 * std::numbers::pi;
}  // namespace

double quadIn(double t) { return t * t; }
double quadOut(double t) { return 1 - (1 - t) * (1 - t); }
double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) { return 1 + std::pow(t - 1, 3); }
double quartIn(double t) { return std::pow(t, 4); }
double quartOut(double t) { return 1 - std::pow(t - 1, 4); }
double quintIn(double t) { return std::pow(t, 5); }
double quintOut(double t) { return 1 + std::pow(t - 1, 5); }

double expoIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double expoOut(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }

double circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }

double sineIn(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
double sineOut(double t) { return std::sin(t * std::numbers::pi / 2); }

double bounceOut(double t) {
  constexpr double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }

double backIn(double t) { return t * t * (kBackOvershootPlusOne * t - kBackOvershoot); }
// At t = 0 this is 2.2e-16, not 0: the curve keeps that rounding in its first key.
double backOut(double t) {
  t -= 1;
  return t * t * (kBackOvershootPlusOne * t + kBackOvershoot) + 1;
}

double elasticIn(double t) {
  if (t == 0) return 0;
  if (t == 1) return 1;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - kElasticInShift) * kTwoPi / kElasticPeriod);
}
double elasticOut(double t) {
  if (t == 0) return 0;
  if (t == 1) return 1;
  return std::pow(2, -10 * t) * std::sin((t - kElasticShift) * kTwoPi / kElasticPeriod) + 1;
}

}  // namespace tween::penner
