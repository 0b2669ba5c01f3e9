#pragma once
// Animation events of the onboarding overlay: the automatic throw, the down bar's return,
// the modes screen after the Endless run and the end step go to the onboarding; the rest play
// sounds. WaveSound keeps one looped wave: a second wave stops the first before keeping its
// own link, and the kept loop stops when the receiver is disabled or destroyed, so a hidden
// overlay leaves no loop playing.
#include <optional>
#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class FirstDateModule;

class FirstDateAniamtionReceiver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void OnDisable() override;
  void OnDestroy() override;
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "FirstDateAniamtionReceiver"; }

  void ThrowKnife();
  void ActivateDownButtonGroup();
  void OnFinishedModesOpen();
  void FinishFirstDate();
  void Swipe();
  void CoachEnter();
  void WaveSound();
  void StopWaveSound();

  engine::Ref<FirstDateModule> module;
  std::optional<int> buttonWaveSoundLink;
};

// Sound events of the tutorial animations; the main theme stops while its object is shown
// and comes back, faded in, when the tutorial animation ends (onFullTutorFinished), or when
// its object is hidden before that (the intro cut short), so the theme is never left off.
class FullTutorSoundReciever : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { StartMainTheme(); }
  void OnDestroy() override;
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
  std::string TypeName() const override { return "FullTutorSoundReciever"; }

  void StartMainTheme();
  void Begin();
  void Cloud();
  void Coins();
  void Knife();
  void Pencil();
  void Slide();
  void Target();
  void Theme() {}
};

}  // namespace thunk
