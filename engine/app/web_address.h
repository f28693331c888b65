#pragma once

#include <string_view>

namespace engine {

/// Whether `url` may be handed to the system's opener: a well-formed UTF-8 http(s) address
/// without control characters (C0, DEL, C1), any Unicode space or line separator (a no-break,
/// ideographic or zero-width space is as much a space as ' '), format characters such as the
/// byte-order mark or bidirectional marks (which can make an address read as another), or user
/// information before the host ("https://name@host").
bool isPlainWebAddress(std::string_view url);

}  // namespace engine
