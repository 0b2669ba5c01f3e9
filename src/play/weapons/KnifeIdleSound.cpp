/*
 * Starts the looped sound on binding, checking the sound setting only then.
 */
#include "play/weapons/KnifeIdleSound.h"

#include "engine/object/GameObject.h"
#include "core/SoundManager.h"

namespace thunk {

void KnifeIdleSound::Bind(bool on) {
  if (on && SoundOn()) soundLink = SoundManager::PlayLooped(key);
}

}  // namespace thunk
