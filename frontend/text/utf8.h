#pragma once

#include <string_view>
#include <vector>

namespace frontend {

/// Code points of UTF-8 text; false for malformed input.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace frontend
