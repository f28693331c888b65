/*
 * Turns events that yield a cue into play calls on the page, uploading a sound's samples before
 * its first play.
 */
#include "web/platform/web_sounds.h"

#include <vector>

#include "frontend/audio/sound_cue.h"
#include "web/platform/page_bridge.h"

namespace web {

void WebSounds::onEvent(double /*t*/, std::int64_t /*frame*/, std::string_view kind,
                        const nlohmann::json& fields) {
  const auto cue = frontend::soundCue(kind, fields);
  if (!cue) return;
  const frontend::SoundKind sound = frontend::soundFor(cue->clip);
  // insert().second is true only when the sound was not yet in the set, so later cues skip
  // synthesis.
  if (uploaded_.insert(sound).second) {
    const std::vector<float> samples = frontend::synthesize(sound, kSampleRate);
    // The samples vector dies with this block, so the pointer is valid only during the call.
    hoops_upload_sound(static_cast<int>(sound), samples.data(), static_cast<int>(samples.size()),
                       kSampleRate);
  }
  // Volume and pitch go with each play, not into the uploaded samples.
  hoops_play_sound(static_cast<int>(sound), cue->volume, cue->pitch);
}

}  // namespace web
