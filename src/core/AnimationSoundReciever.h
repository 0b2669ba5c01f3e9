#pragma once
// Plays the sound an animation event names (the event "Sound" with the key as its text),
// one at a time: a new one stops the last. Disabling stops it.
#include <optional>
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace thunk {

class AnimationSoundReciever : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void OnDisable() override;
  // Stops the sound it holds, then plays `value` once on a pooled source and holds that.
  void Sound(const std::string& value);

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "AnimationSoundReciever"; }

  std::optional<int> link;

 private:
  void SoundEvent(const engine::AnimationEvent& event) { Sound(event.stringParameter); }
};

}  // namespace thunk
