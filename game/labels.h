#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

/// The fixed texts the game screen's labels write before their numbers.
namespace prefix {
inline constexpr std::string_view kLevel = "关卡:";
inline constexpr std::string_view kTarget = "本关目标:";
inline constexpr std::string_view kBest = "本周最高:";
inline constexpr std::string_view kScore = "当前分数:";
inline constexpr std::string_view kShotPoints = "+ ";
inline constexpr std::string_view kCombo = "x";
}  // namespace prefix

/// Seconds as the time label shows them: rounded (halves away from zero), at least four digits,
/// a ':' before the last two ("00:45", "00:60", "01:25"). Negative values show as "00:00".
std::string formatTime(float seconds);

/// `prefix` followed by `value` in decimal, no separators (prefix::kScore + 37 is "当前分数:37").
std::string labelText(std::string_view prefix, int value);

/// Writes a label if the scene gave one.
void setLabel(const engine::Handle<engine::Text>& label, std::string text);

}  // namespace game
