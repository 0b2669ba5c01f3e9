/*
 * Makes the most recently enabled listener current; disabling clears it only while it still is,
 * leaving a newer listener in place.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
  if (AudioSystem* a = AudioSystem::Current()) a->SetListener(this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* a = AudioSystem::Current(); a && a->Listener() == this) a->SetListener(nullptr);
}

}  // namespace engine
