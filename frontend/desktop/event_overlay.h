#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/events/events.h"

namespace frontend {

class UiPainter;

/// The debug overlay: the newest engine events as one line each, the same events the runner
/// writes to its log. Toggled from the keyboard; drawn over everything when shown.
class EventOverlay : public engine::EventSink {
 public:
  static constexpr std::size_t kLines = 16;
  static constexpr std::size_t kLineBytes = 72;

  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;

  void toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  /// Newest last.
  const std::deque<std::string>& lines() const { return lines_; }

  void draw(UiPainter& painter) const;

  /// One event as the overlay shows it: time, kind, then the field values in order, cut to
  /// kLineBytes without splitting a character.
  static std::string format(double t, std::string_view kind, const nlohmann::json& fields);

 private:
  std::deque<std::string> lines_;
  bool visible_ = false;
};

}  // namespace frontend
