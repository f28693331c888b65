/*
 * Installs a log sink that copies each message's text, without its level, into a vector.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/events/log.h"

namespace testing_support {

/// The engine log's lines written while it lives.
class LoggedLines {
 public:
  LoggedLines() {
    engine::log::setSink(
        [this](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
  }
  // The sink captures this, so it must not outlive the object.
  ~LoggedLines() { engine::log::setSink({}); }
  // A copy's destructor would clear the sink while the original still collects.
  LoggedLines(const LoggedLines&) = delete;
  LoggedLines& operator=(const LoggedLines&) = delete;

  std::vector<std::string> lines;
};

}  // namespace testing_support
