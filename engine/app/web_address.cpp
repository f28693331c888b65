#include "engine/app/web_address.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

// UTF-8 forms of the marks that reorder or hide text: ALM, LRM, RLM, the embeddings and
// overrides LRE..RLO with PDF, and the isolates LRI..PDI.
constexpr std::array<std::string_view, 12> kBidiMarks{"\u061C", "\u200E", "\u200F", "\u202A",
                                                      "\u202B", "\u202C", "\u202D", "\u202E",
                                                      "\u2066", "\u2067", "\u2068", "\u2069"};

bool hasControl(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto ch = static_cast<unsigned char>(url[i]);
    if (ch <= ' ' || ch == 0x7f) return true;
    // C1 controls U+0080..U+009F are C2 80..C2 9F in UTF-8.
    if (ch == 0xC2 && i + 1 < url.size()) {
      const auto next = static_cast<unsigned char>(url[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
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
  if (hasControl(url)) return false;
  if (std::any_of(kBidiMarks.begin(), kBidiMarks.end(),
                  [&](std::string_view mark) { return url.find(mark) != std::string_view::npos; }))
    return false;
  // The authority ends at the path, query or fragment (browsers take a backslash for a slash);
  // an '@' in it names a user.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  return authority.find('@') == std::string_view::npos;
}

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch >= 0x20 && ch < 0x7f && ch != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[ch >> 4];
      out += kHex[ch & 0xF];
    }
  }
  return out;
}

}  // namespace engine
