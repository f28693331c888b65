/*
 * Turns playback requests into `sound` events; both AudioSource methods end in playClipAtPoint.
 */
#include "engine/audio/audio.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace engine {

void playClipAtPoint(App& app, const AudioClip& clip, const vec3& /*point*/, float volume,
                     float pitch) {
  if (!clip || !app.events().active()) return;
  nlohmann::json fields{{"clip", clip.name}};
  // Fields equal to 1 are left out, so an absent one means unchanged.
  if (volume != 1.0f) fields["volume"] = volume;
  if (pitch != 1.0f) fields["pitch"] = pitch;
  app.events().emit("sound", fields);
}

void AudioSource::play() { playOneShot(clip); }

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
  // Volume 0.5 with scale 0.5 emits 0.25.
  playClipAtPoint(app(), c, transform().position(), volume * volumeScale);
}

}  // namespace engine
