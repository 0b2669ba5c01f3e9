#pragma once
// A clock prop of the Endless row that ticks in time with its pendulum's animation.
#include <memory>
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace thunk {

class GameManager;

class EndlessClockControl : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void OnEnable() override;
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

  // Called by the animation: the second clip on 2, else the first.
  void Sound(int index);

  // Set in the scene.
  std::shared_ptr<engine::AudioClip> sound1;
  std::shared_ptr<engine::AudioClip> sound2;
  // The sound table's keys the two clips are taken from when it is first shown, when not set.
  std::string sound1Key = "clockTick";
  std::string sound2Key = "clockTock";
  // Ticks played, for the dump and tests.
  int ticks = 0;

 private:
  engine::AudioSource* aSource_ = nullptr;
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
