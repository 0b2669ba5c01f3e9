/*
 * Plays the tutorial's sounds when asked. The short ones are started and forgotten, while the
 * looped wave leaves a link that is kept so the loop can be ended later. Stopping, disabling and
 * destroying all go through StopButtonWave.
 */
#include "screens/TutorSoundReciever.h"

#include "core/SoundManager.h"

namespace thunk {

void TutorSoundReciever::ButtonWave() {
  StopButtonWave();
  buttonWaveSoundLink = SoundManager::PlayLooped("tutorButtonWave");
}

void TutorSoundReciever::StopButtonWave() {
  // An empty optional means no loop is held, so stopping twice is harmless: OnDestroy after
  // OnDisable finds nothing left to stop.
  if (!buttonWaveSoundLink) return;
  SoundManager::Stop(buttonWaveSoundLink);
  buttonWaveSoundLink.reset();
}

void TutorSoundReciever::OnDisable() { StopButtonWave(); }
void TutorSoundReciever::OnDestroy() { StopButtonWave(); }

void TutorSoundReciever::BuyNewKnives() { SoundManager::Play("tutorBuyNewKnives"); }
void TutorSoundReciever::TryNextModes() { SoundManager::Play("tutorTryNextModes"); }
void TutorSoundReciever::CollectCombo() { SoundManager::Play("tutorCollectCombo"); }
void TutorSoundReciever::ShopFirst() { SoundManager::Play("tutorShopFirst"); }
void TutorSoundReciever::ShopSecond() { SoundManager::Play("tutorShopSecond"); }
void TutorSoundReciever::ShopThird() { SoundManager::Play("tutorShopThird"); }
void TutorSoundReciever::Swipe() { SoundManager::Play("tutorSwipe"); }
void TutorSoundReciever::Tap() { SoundManager::Play("tutorTap"); }

}  // namespace thunk
