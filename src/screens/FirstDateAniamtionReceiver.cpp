/*
 * Routes named animation events to member functions: ReceiveAnimationEvent hands the event to a
 * static table together with the receiver it arrived at. In the first receiver the handlers either
 * forward to the onboarding module or play sounds, and one looped sound is tracked through a
 * stored link. In the second, the handlers play one-shot sounds, while its lifecycle methods and
 * the finish event switch the main theme.
 */
#include "screens/FirstDateAniamtionReceiver.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/ServiceProvider.h"
#include "play/SoundController.h"
#include "screens/FirstDateModule.h"

namespace thunk {

bool FirstDateAniamtionReceiver::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  // Built on the first event and shared by all instances, which is why the call passes *this. The
  // strings are the lookup keys, so renaming a method leaves them valid, but changing one breaks
  // its match with incoming events.
  static const engine::AnimationEventTable<FirstDateAniamtionReceiver> table = {
      {"ThrowKnife", &FirstDateAniamtionReceiver::ThrowKnife},
      {"ActivateDownButtonGroup", &FirstDateAniamtionReceiver::ActivateDownButtonGroup},
      {"OnFinishedModesOpen", &FirstDateAniamtionReceiver::OnFinishedModesOpen},
      {"FinishFirstDate", &FirstDateAniamtionReceiver::FinishFirstDate},
      {"Swipe", &FirstDateAniamtionReceiver::Swipe},
      {"CoachEnter", &FirstDateAniamtionReceiver::CoachEnter},
      {"WaveSound", &FirstDateAniamtionReceiver::WaveSound},
      {"StopWaveSound", &FirstDateAniamtionReceiver::StopWaveSound},
  };
  return table.Call(*this, event);
}

void FirstDateAniamtionReceiver::ThrowKnife() {
  if (module) module->AutoThrowKnife();
}
void FirstDateAniamtionReceiver::ActivateDownButtonGroup() {
  if (module) module->ActivateDownButtonGroup();
}
void FirstDateAniamtionReceiver::OnFinishedModesOpen() {
  if (module) module->OnFinishedModesOpen();
}
void FirstDateAniamtionReceiver::FinishFirstDate() {
  if (module) module->FinishFirstDate();
}
void FirstDateAniamtionReceiver::Swipe() { SoundManager::Play("tutorSwipe"); }
void FirstDateAniamtionReceiver::CoachEnter() { SoundManager::Play("coachEnter"); }

void FirstDateAniamtionReceiver::WaveSound() {
  // The field holds a single link, so overwriting it while a loop plays would lose the only handle
  // for stopping that loop.
  StopWaveSound();
  buttonWaveSoundLink = SoundManager::PlayLooped("tutorButtonWave", std::nullopt, false);
}

void FirstDateAniamtionReceiver::StopWaveSound() {
  // Resetting the link below makes repeated calls harmless, such as OnDisable followed by
  // OnDestroy. The test is for presence, so a link numbered 0 still counts as playing.
  if (!buttonWaveSoundLink) return;
  SoundManager::Stop(buttonWaveSoundLink, false);
  buttonWaveSoundLink.reset();
}

void FirstDateAniamtionReceiver::OnDisable() { StopWaveSound(); }
void FirstDateAniamtionReceiver::OnDestroy() { StopWaveSound(); }

namespace {
SoundController* Sounds() { return ServiceProvider::SoundController(); }
}  // namespace

// Subscribed until OnDestroy rather than OnDisable, so the finish event still reaches a disabled
// receiver. Remove must name the same object and method as Add.
void FullTutorSoundReciever::Awake() { EventManager::onFullTutorFinished.Add(this, &FullTutorSoundReciever::StartMainTheme); }
void FullTutorSoundReciever::OnDestroy() {
  EventManager::onFullTutorFinished.Remove(this, &FullTutorSoundReciever::StartMainTheme);
}
void FullTutorSoundReciever::OnEnable() {
  if (SoundController* sc = Sounds()) sc->PlayMainTheme(false, false);
}
// Can run twice for one showing, on the finish event and again from OnDisable.
void FullTutorSoundReciever::StartMainTheme() {
  if (SoundController* sc = Sounds()) sc->PlayMainTheme(true, true);
}

bool FullTutorSoundReciever::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  // Theme is bound to an empty method, so its event finds an entry but plays nothing.
  static const engine::AnimationEventTable<FullTutorSoundReciever> table = {
      {"Begin", &FullTutorSoundReciever::Begin},   {"Cloud", &FullTutorSoundReciever::Cloud},
      {"Coins", &FullTutorSoundReciever::Coins},   {"Knife", &FullTutorSoundReciever::Knife},
      {"Pencil", &FullTutorSoundReciever::Pencil}, {"Slide", &FullTutorSoundReciever::Slide},
      {"Target", &FullTutorSoundReciever::Target}, {"Theme", &FullTutorSoundReciever::Theme},
  };
  return table.Call(*this, event);
}

void FullTutorSoundReciever::Begin() { SoundManager::Play("tutorBegin"); }
void FullTutorSoundReciever::Cloud() { SoundManager::Play("tutorCloud"); }
void FullTutorSoundReciever::Coins() { SoundManager::Play("tutorCoins"); }
void FullTutorSoundReciever::Knife() { SoundManager::Play("tutorKnife"); }
void FullTutorSoundReciever::Pencil() { SoundManager::Play("tutorPencil"); }
void FullTutorSoundReciever::Slide() { SoundManager::Play("tutorSlide"); }
void FullTutorSoundReciever::Target() { SoundManager::Play("tutorTarget"); }

}  // namespace thunk
