#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 to UTF-16 code units (characters beyond the basic plane become surrogate pairs).
/// Malformed bytes become U+FFFD each, so any byte string converts.
std::u16string utf8ToUtf16(std::string_view utf8);

/// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
