/*
 * Clearing the link after the stop is what lets the next enabling start the loop again.
 */
#include "core/AnimationLoopSound.h"

#include "core/SoundManager.h"

namespace thunk {

void AnimationLoopSound::OnEnable() {
  if (!soundLink) soundLink = SoundManager::PlayLooped(key);
}

void AnimationLoopSound::OnDisable() {
  SoundManager::Stop(soundLink);
  soundLink.reset();
}

}  // namespace thunk
