/*
 * Keeps the newest events as finished text lines and paints them on a dark panel. onEvent formats
 * each event as it arrives, shown or not, so switching the overlay on reveals what came before;
 * draw only reads the stored lines.
 */
#include "frontend/desktop/event_overlay.h"

#include <cstdio>

#include "frontend/ui/ui_painter.h"

namespace frontend {
namespace {

constexpr int kFontSize = 26;
constexpr float kLineHeight = 34;
constexpr engine::vec2 kOrigin{16, 1900};  // top left of the canvas, in reference pixels
constexpr float kWidth = 1048;

/// Cuts `text` to at most `bytes` bytes at a UTF-8 character boundary.
void cutAtCharacter(std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return;
  // A continuation byte at the cut means a character straddles it, so back up to its first byte:
  // with a limit of 72 and a three-byte character at 71 to 73, 71 bytes stay. The ellipsis comes
  // on top of the limit.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  text += "…";
}

}  // namespace

std::string EventOverlay::format(double t, std::string_view kind, const nlohmann::json& fields) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%7.2f ", t);
  std::string line = stamp;
  line += kind;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    line += ' ';
    // Strings go in without JSON quotes; for other values the replace handler keeps dump from
    // throwing on invalid UTF-8.
    line += it->is_string() ? it->get<std::string>()
                            : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // Multi-line texts would break the one-line-per-event layout.
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  cutAtCharacter(line, kLineBytes);
  return line;
}

void EventOverlay::onEvent(double t, std::int64_t /*frame*/, std::string_view kind,
                           const nlohmann::json& fields) {
  lines_.push_back(format(t, kind, fields));
  if (lines_.size() > kLines) lines_.pop_front();
}

void EventOverlay::draw(UiPainter& painter) const {
  if (!visible_ || lines_.empty()) return;
  // y grows upwards: 16 lines make the height 560, so the panel reaches down from 1900 to 1340.
  const float height = kLineHeight * static_cast<float>(lines_.size()) + 16;
  painter.rect({{kOrigin.x - 8, kOrigin.y - height}, {kOrigin.x + kWidth, kOrigin.y + 8}},
               {0, 0, 0, 0.7f});
  float top = kOrigin.y;
  for (const std::string& line : lines_) {
    painter.text(line, kFontSize, {0.75f, 1, 0.75f, 1},
                 {{kOrigin.x, top - kLineHeight}, {kOrigin.x + kWidth - 16, top}},
                 engine::TextAlign::Left);
    top -= kLineHeight;
  }
}

}  // namespace frontend
