#include "frontend/audio/sound_player.h"

#include <memory>

#include "engine/events/log.h"

namespace frontend {

Samples SoundPlayer::clip(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  const SoundKind kind = soundFor(name);
  Samples& shared = byKind_[kind];
  if (!shared)
    shared = std::make_shared<const std::vector<float>>(synthesize(kind, Mixer::kSampleRate));
  byName_.emplace(std::string(name), shared);
  return shared;
}

void SoundPlayer::preloadKnownClips() {
  for (std::string_view name : kKnownClips) clip(name);
}

void SoundPlayer::onEvent(double /*t*/, std::int64_t /*frame*/, std::string_view kind,
                          const nlohmann::json& fields) {
  if (kind != "sound") return;
  const auto name = fields.find("clip");
  if (name == fields.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    engine::log::warning("sound event without a clip name ignored");
    return;
  }
  ++played_;
  if (!mixer_) return;
  float volume = 1.0f;
  if (const auto v = fields.find("volume"); v != fields.end() && v->is_number())
    volume = v->get<float>();
  mixer_->play(clip(name->get_ref<const std::string&>()), volume);
}

}  // namespace frontend
