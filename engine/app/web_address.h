#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Whether `url` may be handed to the system's opener: an http(s) address without spaces,
/// control characters (C0, DEL, C1), bidirectional-override marks, which can make an address
/// read as another, or user information before the host ("https://name@host").
bool isPlainWebAddress(std::string_view url);

/// `text` with bytes that a terminal would act on (controls, anything outside ASCII) written as
/// \xNN, for log lines quoting an address that was refused.
std::string printable(std::string_view text);

}  // namespace engine
