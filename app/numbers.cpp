#include "app/numbers.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hoops {

std::optional<double> parseNumber(std::string_view word) {
  // strtod, not from_chars: the WebAssembly build's C++ library has no floating-point
  // from_chars. What strtod takes beyond it (leading space, '+', hexadecimal) is refused.
  if (word.empty() || word.front() == '+' ||
      std::isspace(static_cast<unsigned char>(word.front())) ||
      word.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<std::int64_t> parseInteger(std::string_view word) {
  std::int64_t v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (word.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return v;
}

}  // namespace hoops
