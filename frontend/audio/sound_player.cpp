/*
 * Plays engine sound events through the mixer, synthesizing each kind of sound on first use and
 * caching it by name and kind.
 */
#include "frontend/audio/sound_player.h"

#include <memory>

#include "frontend/audio/sound_cue.h"

namespace frontend {

Samples SoundPlayer::clip(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  const SoundKind kind = soundFor(name);
  // A reference into the cache: filling it lets other names of the same kind share one buffer.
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
  const auto cue = soundCue(kind, fields);
  if (!cue) return;
  // Counts cues even when there is no mixer to play them.
  ++played_;
  if (mixer_) mixer_->play(clip(cue->clip), cue->volume, cue->pitch);
}

}  // namespace frontend
