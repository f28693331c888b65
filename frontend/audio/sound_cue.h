#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

/// What a `sound` event asks to be heard.
struct SoundCue {
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;  ///< playing speed: 2 is an octave up
};

/// The cue of an engine event: none for other kinds, and none (with a warning) for a sound
/// event without a clip name. A missing or non-numeric volume is full volume, a missing or
/// non-positive pitch the clip's own.
std::optional<SoundCue> soundCue(std::string_view kind, const nlohmann::json& fields);

}  // namespace frontend
