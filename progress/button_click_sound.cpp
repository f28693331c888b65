/*
 * Answers a click with a one-shot sound; the operation table also lists the playing method, so it
 * can be triggered by name.
 */
#include "progress/button_click_sound.h"

namespace progress {

void ButtonClickSound::onPointerClick() { PlayClickSound(); }

void ButtonClickSound::PlayClickSound() {
  if (engine::AudioSource* source = AudioSource.get()) source->playOneShot(ClickSound);
}

const engine::OperationTable& ButtonClickSound::operations() const {
  static const engine::OperationTable table{HOOPS_OP(ButtonClickSound, PlayClickSound)};
  return table;
}

}  // namespace progress
