#include "bench/physics/court_shots.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>

namespace court_shots {

Vec rimSphere(int i) {
  const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kRimSpheres;
  return {kRimCenter.x + kRimRadius * std::sin(a), kRimCenter.y,
          kRimCenter.z + kRimRadius * std::cos(a)};
}

const Play* playNamed(const char* name) {
  for (const Play* p : {&kGame, &kForty}) {
    if (std::strcmp(p->name, name) == 0) return p;
  }
  return nullptr;
}

Shot shot(int n) {
  const float spot = static_cast<float>(n % 5) - 2.0f;
  const float aim = static_cast<float>(n % 3) - 1.0f;
  const Vec from{0.5f * spot, 1.8f, -3.5f};
  // About a second to the ring: aimed at its middle, a little long, short or wide.
  return {from, {-from.x + 0.04f * aim, 6.25f + 0.1f * aim, 4.6f}};
}

}  // namespace court_shots
