#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/events/events.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/synth.h"

namespace frontend {

/// Clip names the scenes use, synthesised at start-up so the first basket does not stall.
inline constexpr std::string_view kKnownClips[] = {
    "hitnetSound",   "hitboardSound", "glassbreakSound",
    "bouncedSound",  "gameoverSound", "bounsSound",
    "lastshotSound", "bigscoreSound", "effectScoreofShotSound",
    "clickSound",    "switchSound",   "buySound",
    "rimSound",      "swishSound",    "tickSound",
    "levelupSound",  "throwSound",
};

/// Plays the engine's `sound` events ({"clip": name, "volume": v}) through a mixer. Each clip
/// is synthesised once by name; clips of the same sound share their samples.
class SoundPlayer : public engine::EventSink {
 public:
  /// `mixer` null: muted (events are still understood and counted, nothing is heard and
  /// nothing synthesised).
  explicit SoundPlayer(Mixer* mixer) : mixer_(mixer) {}

  /// Plays through `mixer` from now on; null mutes.
  void setMixer(Mixer* mixer) { mixer_ = mixer; }
  bool audible() const { return mixer_ != nullptr; }

  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;
  /// Synthesises every name in kKnownClips.
  void preloadKnownClips();
  /// The samples for a clip name (synthesised on first use).
  Samples clip(std::string_view name);
  std::size_t played() const { return played_; }

 private:
  Mixer* mixer_;
  std::map<std::string, Samples, std::less<>> byName_;
  std::map<SoundKind, Samples> byKind_;
  std::size_t played_ = 0;
};

}  // namespace frontend
