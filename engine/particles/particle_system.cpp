/*
 * Stores only a start time, so play() restarts a running effect; negative means never played.
 */
#include "engine/particles/particle_system.h"

#include "engine/app/app.h"

namespace engine {

void ParticleSystem::play() { startedAt_ = app().time().time(); }

bool ParticleSystem::isPlaying() const {
  return startedAt_ >= 0 && app().time().time() - startedAt_ < duration;
}

}  // namespace engine
