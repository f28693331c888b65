#include "game/labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/text.h"

namespace game {

std::string formatTime(float seconds) {
  // Clamped so that the rounding cannot overflow; levels never come near the bound.
  const double clamped = std::clamp(static_cast<double>(seconds), 0.0, 999999999.0);
  const long long whole = std::llround(clamped);
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%04lld", whole);
  // Built in a fixed buffer: the label fits the string's inline storage, so a rebuild
  // allocates nothing.
  char out[20];
  std::snprintf(out, sizeof out, "%.*s:%s", n - 2, digits, digits + n - 2);
  return out;
}

std::string labelText(std::string_view prefix, int value) {
  std::string text(prefix);
  text += std::to_string(value);
  return text;
}

void setLabel(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.get()) t->setText(std::move(text));
}

}  // namespace game
