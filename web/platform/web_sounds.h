#pragma once

#include <set>

#include "engine/events/events.h"
#include "frontend/audio/synth.h"

namespace web {

/// Plays the engine's `sound` events through Web Audio: each sound is synthesised once, as on
/// the desktop, and handed to the page as an audio buffer. Browsers start audio only from a
/// player's gesture, so the page's audio context is resumed on the first touch or click; clips
/// before that are dropped.
class WebSounds : public engine::EventSink {
 public:
  static constexpr int kSampleRate = 44100;
  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;

 private:
  std::set<frontend::SoundKind> uploaded_;
};

}  // namespace web
