/*
 * Keeps the link of the latest sound so that it can be stopped, and routes animation events by
 * name through a table built once and shared by all instances.
 */
#include "core/AnimationSoundReciever.h"

#include "core/SoundManager.h"

namespace thunk {

void AnimationSoundReciever::OnDisable() {
  SoundManager::Stop(link);
  link.reset();
}

void AnimationSoundReciever::Sound(const std::string& value) {
  SoundManager::Stop(link);
  link = SoundManager::PlayOneShoot(value);
}

bool AnimationSoundReciever::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  static const engine::AnimationEventTable<AnimationSoundReciever> table{
      {"Sound", &AnimationSoundReciever::SoundEvent}};
  return table.Call(*this, event);
}

}  // namespace thunk
