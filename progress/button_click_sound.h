#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace progress {

/// Plays a click sound on an audio source when its element is clicked.
class ButtonClickSound : public engine::Component {
 public:
  /// The source that plays the click (scene data); nothing plays while it is unset or gone.
  engine::Handle<engine::AudioSource> AudioSource;
  /// The click (scene data).
  engine::AudioClip ClickSound;

  void onPointerClick() override;
  /// Plays `ClickSound` once on `AudioSource`; overlapping clicks overlap their sounds.
  void PlayClickSound();

  const engine::OperationTable& operations() const override;
};

}  // namespace progress
