#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hoops {

/// A whole word as a finite number, or nothing: "nan", "inf", trailing text and empty words
/// are not numbers. The scenario reader and both command lines read numbers this way.
std::optional<double> parseNumber(std::string_view word);
/// A whole word as a 64-bit whole number, or nothing.
std::optional<std::int64_t> parseInteger(std::string_view word);

}  // namespace hoops
