#pragma once

#include <string>

/// The role record reported to the SDK after a login; its JSON lists the fields in this order.
struct GameRoleInfo {
  std::string roleId;
  std::string roleName;
  std::string userLevel;
  std::string roleCTime;
  std::string gameServerId;
  std::string gameServerName;
  std::string vipLevel;
  std::string balance;
  std::string partyName;

  /// The compact JSON object of this record: members in field order; `"` and `\` escaped,
  /// \b \f \n \r \t by letter, anything else outside 0x20..0x7E as \uXXXX (upper-case hex, one
  /// escape per UTF-16 code unit). Malformed UTF-8 in a field goes out as U+FFFD.
  std::string toJson() const;
};
