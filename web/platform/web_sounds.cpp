#include "web/platform/web_sounds.h"

#include <emscripten.h>

#include <vector>

#include "engine/events/log.h"

namespace web {

namespace {

// The page keeps one AudioBuffer per sound kind (web/page/audio.js).
EM_JS(void, hoops_upload_sound, (int kind, const float* samples, int count, int rate), {
  if (Module.hoopsAudio)
    Module.hoopsAudio.upload(kind, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, hoops_play_sound, (int kind, float volume), {
  if (Module.hoopsAudio) Module.hoopsAudio.play(kind, volume);
});

}  // namespace

void WebSounds::onEvent(double /*t*/, std::int64_t /*frame*/, std::string_view kind,
                        const nlohmann::json& fields) {
  if (kind != "sound") return;
  const auto name = fields.find("clip");
  if (name == fields.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    engine::log::warning("sound event without a clip name ignored");
    return;
  }
  const frontend::SoundKind sound = frontend::soundFor(name->get_ref<const std::string&>());
  if (uploaded_.insert(sound).second) {
    const std::vector<float> samples = frontend::synthesize(sound, kSampleRate);
    hoops_upload_sound(static_cast<int>(sound), samples.data(), static_cast<int>(samples.size()),
                       kSampleRate);
  }
  float volume = 1.0f;
  if (const auto v = fields.find("volume"); v != fields.end() && v->is_number())
    volume = v->get<float>();
  hoops_play_sound(static_cast<int>(sound), volume);
}

}  // namespace web
