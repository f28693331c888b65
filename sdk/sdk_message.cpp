/*
 * Turns the host's JSON text into checked values for a listener callback. The usual path is
 * success(), which parses the text and reads its code, followed by member() for each field and
 * decimal() for numbers sent as text. Failures come back as empty results, not as exceptions, and
 * the log line is written where the failure is found, so callers need not log again.
 */
#include "sdk/sdk_message.h"

#include <charconv>

#include "engine/events/log.h"

namespace velorasdk {
namespace {

// Kinds are matched strictly: 5 is an Integer, while 5.0 and "5" are not.
bool is(const nlohmann::json& value, MessageReader::Kind kind) {
  switch (kind) {
    case MessageReader::Kind::Integer:
      return value.is_number_integer();
    case MessageReader::Kind::String:
      return value.is_string();
    case MessageReader::Kind::Object:
      return value.is_object();
    case MessageReader::Kind::Array:
      return value.is_array();
  }
  return false;
}

const char* nameOf(MessageReader::Kind kind) {
  switch (kind) {
    case MessageReader::Kind::Integer:
      return "an integer";
    case MessageReader::Kind::String:
      return "a string";
    case MessageReader::Kind::Object:
      return "an object";
    case MessageReader::Kind::Array:
      return "an array";
  }
  return "?";
}

}  // namespace

void MessageReader::fail(const std::string& what) const {
  engine::log::error(std::string(callback_) + ": " + what);
}

std::optional<nlohmann::json> MessageReader::parse(std::string_view text) const {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's own text quotes the offending bytes, which need not be valid UTF-8.
    fail("message is not JSON (syntax error at byte " + std::to_string(e.byte) + ")");
    return std::nullopt;
  } catch (const nlohmann::json::exception&) {
    // A number too large even for a double is reported apart from syntax errors.
    fail("message is not JSON (a number is out of range)");
    return std::nullopt;
  }
}

// The result points into `value`, so it is usable only while that JSON object lives and stays
// unchanged. The object test comes first because a lookup by key has a meaning only there.
const nlohmann::json* MessageReader::member(const nlohmann::json& value, std::string_view key,
                                            Kind kind) const {
  const std::string name(key);
  if (!value.is_object()) {
    fail("cannot read \"" + name + "\": the value is not an object");
    return nullptr;
  }
  const auto it = value.find(name);
  if (it == value.end()) {
    fail("member \"" + name + "\" is missing");
    return nullptr;
  }
  if (!is(*it, kind)) {
    fail("member \"" + name + "\" is not " + nameOf(kind));
    return nullptr;
  }
  return &*it;
}

std::optional<std::int64_t> MessageReader::code(const nlohmann::json& message) const {
  const nlohmann::json* code = member(message, "code", Kind::Integer);
  if (!code) return std::nullopt;
  return code->get<std::int64_t>();
}

std::optional<nlohmann::json> MessageReader::success(std::string_view text) const {
  auto json = parse(text);
  if (!json) return std::nullopt;
  const auto c = code(*json);
  // An absent code was already logged by member(), whereas a code such as 1 is the host's own
  // report of failure and ends here silently.
  if (!c || *c != 0) return std::nullopt;
  return json;
}

std::optional<std::int32_t> MessageReader::decimal(std::string_view key,
                                                   std::string_view text) const {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "12a",
  // which would otherwise pass as 12. "2147483648" fails through `ec` as out of range, and "+5" or
  // " 5" fail because neither a plus sign nor leading space is accepted.
  if (text.empty() || ec != std::errc() || ptr != end) {
    fail("member \"" + std::string(key) + "\" is not a 32-bit decimal integer");
    return std::nullopt;
  }
  return value;
}

}  // namespace velorasdk
