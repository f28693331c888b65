#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/translation.h"

namespace scenes {

/// One interface text in both languages. "{}" stands for a part the game fills in (a number, a
/// price, a time), carried over as it is.
struct InterfaceText {
  std::string_view chinese;
  std::string_view english;
};

/// Every text the interface shows, with its English.
std::span<const InterfaceText> interfaceTexts();

/// The interface in English: each text the game sets is matched against the table (an exact
/// text first, then those with parts filled in) and drawn in English; a text it does not know is
/// drawn as it is, and said once in the log.
class EnglishTexts : public engine::Translation {
 public:
  std::string_view translate(std::string_view text) override;

 private:
  std::unordered_map<std::string, std::string> done_;
};

/// The English of `text` by the table, or nothing when no entry matches.
std::optional<std::string> englishOf(std::string_view text);

}  // namespace scenes
