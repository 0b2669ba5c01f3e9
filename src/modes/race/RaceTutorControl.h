#pragma once
// The Race slide tutorial, shown once per profile on the first Race visit: it dims the screen
// and pauses the onboarding's main animation while its slides play; the slides' animation
// allows closing (the close control shows) and plays each slide's sound.
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace thunk {

class GuiManager;

class RaceTutorControl : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void OnEnable() override;
  // Hidden any other way than by closing, it gives the dimming back.
  void OnDisable() override;
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

  // Allows closing, the first time only.
  void MaySkip();
  // Closes the tutorial once closing is allowed.
  void NextSlide();
  // Closes it at once.
  void ForceSkip();
  void PlayTutorSound(const std::string& sound);

  // Set in the scene.
  engine::Animator* animator = nullptr;
  engine::Animator* mainTutorAnimator = nullptr;
  engine::GameObject* closeGo = nullptr;
  GuiManager* guiManager = nullptr;
  bool maySkip = false;

 private:
  void PlaySoundEvent(const engine::AnimationEvent& event) { PlayTutorSound(event.stringParameter); }
  void Undim();
  bool holdsDim_ = false;
};

}  // namespace thunk
