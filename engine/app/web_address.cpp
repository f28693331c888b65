#include "engine/app/web_address.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

// The next code point of well-formed UTF-8 at `at` (moved past it); nothing for a malformed,
// overlong or surrogate sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + static_cast<std::size_t>(length) > text.size())
    return std::nullopt;
  char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (int i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kShortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return std::nullopt;
  at += static_cast<std::size_t>(length);
  return cp;
}

// Characters that show nothing, or not themselves, in an address: controls (C0, DEL, C1), every
// space and line or paragraph separator (Zs, Zl, Zp), and every format character (Cf: the
// soft hyphen, zero-width characters, bidirectional marks, embeddings, overrides and isolates,
// the byte-order mark, invisible operators, interlinear annotation marks and tags).
bool invisible(char32_t cp) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kInvisible[] = {
      {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
      {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
      {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},
      {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                     [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

bool allVisible(std::string_view url) {
  for (std::size_t at = 0; at < url.size();) {
    const std::optional<char32_t> cp = nextCodePoint(url, at);
    if (!cp || invisible(*cp)) return false;
  }
  return true;
}

}  // namespace

bool isPlainWebAddress(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (!allVisible(url)) return false;
  // The authority ends at the path, query or fragment (browsers take a backslash for a slash);
  // an '@' in it names a user.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  return authority.find('@') == std::string_view::npos;
}

}  // namespace engine
