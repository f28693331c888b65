/*
 * Stores engine events in order of arrival so that a test can query them by kind afterwards;
 * nothing is dropped while the sink lives.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/events/events.h"

namespace testing_support {

/// Keeps every engine event for assertions.
class RecordingSink : public engine::EventSink {
 public:
  struct Entry {
    double t;
    std::int64_t frame;
    std::string kind;
    nlohmann::json fields;
  };
  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override {
    // The kind arrives as a view and is copied, so the entry does not depend on the caller's
    // buffer.
    entries.push_back({t, frame, std::string(kind), fields});
  }
  /// Events of one kind, in order.
  std::vector<nlohmann::json> of(std::string_view kind) const {
    // Copies only the fields; time and frame are available through entries.
    std::vector<nlohmann::json> out;
    for (const auto& e : entries) {
      if (e.kind == kind) out.push_back(e.fields);
    }
    return out;
  }
  std::vector<Entry> entries;
};

}  // namespace testing_support
