/*
 * Turns the loosely typed fields of an engine event into a checked cue, falling back to SoundCue's
 * defaults for unusable optional values.
 */
#include "frontend/audio/sound_cue.h"

#include "engine/events/log.h"

namespace frontend {

std::optional<SoundCue> soundCue(std::string_view kind, const nlohmann::json& fields) {
  if (kind != "sound") return std::nullopt;
  const auto name = fields.find("clip");
  if (name == fields.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    engine::log::warning("sound event without a clip name ignored");
    return std::nullopt;
  }
  SoundCue cue{name->get<std::string>()};
  // The range is not checked here; Mixer::play() later clamps a volume of 3 to 2.
  if (const auto v = fields.find("volume"); v != fields.end() && v->is_number())
    cue.volume = v->get<float>();
  if (const auto p = fields.find("pitch");
      p != fields.end() && p->is_number() && p->get<float>() > 0)
    cue.pitch = p->get<float>();
  return cue;
}

}  // namespace frontend
