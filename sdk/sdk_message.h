#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velorasdk {

/// Reads the JSON answers of one listener callback. Every failed read logs
/// "<callback>: <what went wrong>" as an engine error and yields nothing, so a callback stops
/// at the first failure with what it did before kept.
class MessageReader {
 public:
  enum class Kind { Integer, String, Object, Array };

  explicit MessageReader(std::string_view callback) : callback_(callback) {}

  /// The parsed text, or nothing when it is not JSON.
  std::optional<nlohmann::json> parse(std::string_view text) const;
  /// The member `key` of `value` when `value` is an object holding it as `kind`; else null.
  const nlohmann::json* member(const nlohmann::json& value, std::string_view key, Kind kind) const;
  /// The integer member "code" of `message`.
  std::optional<std::int64_t> code(const nlohmann::json& message) const;
  /// The answer when the host reports success ("code" 0). Nothing when it is not JSON or has no
  /// integer "code" (both logged), or when the host reports a failure (ignored, not logged).
  std::optional<nlohmann::json> success(std::string_view text) const;
  /// `text` as a 32-bit decimal integer (optional minus sign, digits only, in range).
  std::optional<std::int32_t> decimal(std::string_view key, std::string_view text) const;

 private:
  void fail(const std::string& what) const;
  std::string_view callback_;
};

}  // namespace velorasdk
