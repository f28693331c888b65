#include "web/platform/web_sounds.h"

#include <vector>

#include "engine/events/log.h"
#include "web/platform/page_bridge.h"

namespace web {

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
