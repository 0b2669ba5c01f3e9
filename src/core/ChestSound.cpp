/*
 * Ties two animation event names to fixed sound keys through a table built on first use; renaming
 * an event in an animation means changing its entry here too.
 */
#include "core/ChestSound.h"

#include "core/SoundManager.h"

namespace thunk {

void ChestSound::SoundJump() { SoundManager::Play("chestJump"); }
void ChestSound::SoundClose() { SoundManager::Play("chestClose"); }

bool ChestSound::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  static const engine::AnimationEventTable<ChestSound> table{{"SoundJump", &ChestSound::SoundJump},
                                                             {"SoundClose", &ChestSound::SoundClose}};
  return table.Call(*this, event);
}

}  // namespace thunk
