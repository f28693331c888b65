/*
 * Writes the role record as a JSON object of nine string members in a fixed order. Names and
 * values go through the same escaping, which leaves nothing but printable ASCII in the result.
 */
#include "sdk/game_role_info.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "engine/bridge/utf16.h"

namespace {

// The JSON library writes lower-case hex escapes, leaves U+007F and non-ASCII alone and sorts
// members by name; the host expects none of that, so the record is written here.
void appendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char16_t unit : engine::utf8ToUtf16(text)) {
    switch (unit) {
      case u'"':
        out += "\\\"";
        break;
      case u'\\':
        out += "\\\\";
        break;
      case u'\b':
        out += "\\b";
        break;
      case u'\f':
        out += "\\f";
        break;
      case u'\n':
        out += "\\n";
        break;
      case u'\r':
        out += "\\r";
        break;
      case u'\t':
        out += "\\t";
        break;
      default:
        if (unit >= 0x20 && unit <= 0x7E) {
          out += static_cast<char>(unit);
        } else {
          // Room for the backslash, the u, four digits and the closing zero; a 16-bit unit never
          // needs more digits.
          char escape[7];
          std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
          out += escape;
        }
    }
  }
  out += '"';
}

}  // namespace

std::string GameRoleInfo::toJson() const {
  // The order here is the order in the output.
  const std::initializer_list<std::pair<const char*, const std::string*>> members{
      {"roleId", &roleId},
      {"roleName", &roleName},
      {"userLevel", &userLevel},
      {"roleCTime", &roleCTime},
      {"gameServerId", &gameServerId},
      {"gameServerName", &gameServerName},
      {"vipLevel", &vipLevel},
      {"balance", &balance},
      {"partyName", &partyName},
  };
  std::string out = "{";
  for (const auto& [name, value] : members) {
    // A size of 1 means that just the brace has been written, so the first member gets no comma.
    if (out.size() > 1) out += ',';
    appendString(out, name);
    out += ':';
    appendString(out, *value);
  }
  return out + "}";
}
