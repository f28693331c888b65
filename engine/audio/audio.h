#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class App;

/// A named sound. Clips are named after the field that holds them; the desktop synthesises
/// each by name, headless they are `sound` events.
struct AudioClip {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
};

/// Plays a clip once at a world point (the desktop ignores the point: the game is 2D in sound),
/// at `pitch` times its own speed (2 is an octave up).
void playClipAtPoint(App& app, const AudioClip& clip, const vec3& point, float volume = 1.0f,
                     float pitch = 1.0f);

/// A sound emitter on an object, with its own clip and volume.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1.0f;
  void play();
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
