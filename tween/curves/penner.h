#pragma once

namespace tween::penner {

/// An easing equation on [0, 1], evaluated in double precision.
using Equation = double (*)(double);

/// Penner's easing equations; each maps 0 to 0 and 1 to 1 (Back: up to rounding).
double quadIn(double t);
double quadOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double quartIn(double t);
double quartOut(double t);
double quintIn(double t);
double quintOut(double t);
double expoIn(double t);
double expoOut(double t);
double circIn(double t);
double circOut(double t);
double sineIn(double t);
double sineOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double backIn(double t);
double backOut(double t);
double elasticIn(double t);
double elasticOut(double t);

/// The in-equation on the first half and the out-equation on the second, each squeezed in.
template <Equation In, Equation Out>
double inOut(double t) {
  return t < 0.5 ? In(2 * t) / 2 : Out(2 * t - 1) / 2 + 0.5;
}

/// The out-equation on the first half and the in-equation on the second.
template <Equation In, Equation Out>
double outIn(double t) {
  return t < 0.5 ? Out(2 * t) / 2 : In(2 * t - 1) / 2 + 0.5;
}

}  // namespace tween::penner
