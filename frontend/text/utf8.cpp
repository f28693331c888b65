/*
 * Turns UTF-8 bytes into code points in one forward pass, stopping at the first malformed
 * sequence.
 */
#include "frontend/text/utf8.h"

namespace frontend {

bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    // The lead byte promises this many continuation bytes; text cut short inside a character fails
    // here, before the loop could read past the end.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
      code = (code << 6) | (c & 0x3F);
    }
    if (code > 0x10FFFF) return false;
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace frontend
