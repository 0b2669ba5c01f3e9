/*
 * Plays a promotional clip in place of a rewarded video and settles the reward when it is closed.
 * Showing it stores the reward and starts two independent tasks, the playback and the impression
 * request. Playback silences the game, hides the banners and sets isPlayed at the end; ButtonClose
 * undoes both and either marks the reward as due or drops it. Update then pays it.
 */
#include "services/RewardedCrossPromoControl.h"

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/FrameSequencePlayer.h"
#include "platform/Platform.h"
#include "play/SoundController.h"
#include "services/AdsManager.h"
#include "services/AppCheckers.h"

namespace thunk {

void RewardedCrossPromoControl::Start() {
  soundController = ServiceProvider::SoundController();
  adsManager = ServiceProvider::AdsManager();
}

void RewardedCrossPromoControl::Update() {
  if (!rewardDue_) return;
  rewardDue_ = false;
  // The callback is moved out and cleared before it runs, so a reward that shows another clip can
  // store a new callback without losing it here.
  auto reward = std::move(callback);
  callback = nullptr;
  if (reward) reward();
}

bool RewardedCrossPromoControl::IsNeedCrossPromo() const { return !AndroidAppChecker::IsAppInstalled(colouringAppId); }

void RewardedCrossPromoControl::ShowCrossPromoRewardedVideo(std::function<void()> reward) {
  callback = std::move(reward);
  // Clears a payment still marked from an earlier clip, so the new callback cannot be paid before
  // its own clip is closed.
  rewardDue_ = false;
  if (bunnerGo) bunnerGo->SetActive(false);
  if (videoGo) videoGo->SetActive(true);
  StartTask(Playback());
  StartTask(SendImpression());
}

engine::Task RewardedCrossPromoControl::Playback() {
  SwapSounds(false);
  if (adsManager) adsManager->SwapBanners(false);
  isPlayed = false;
  // The wait compares whole seconds, so a clip of 15.4 s counts as played from 15.0 s on. Without
  // a player it counts as played at once.
  if (videoPlayer) {
    videoPlayer->Play();
    while (static_cast<int>(videoPlayer->Time()) < static_cast<int>(videoPlayer->Length())) co_await engine::NextFrame();
  }
  if (bunnerGo) bunnerGo->SetActive(true);
  isPlayed = true;
}

engine::Task RewardedCrossPromoControl::SendImpression() {
  if (impressionUrl.empty()) {
    engine::Log::Info("CrossPromo SendRequest skipped: no impression address");
    co_return;
  }
  platform::HttpDevice& http = platform::Platform::Current().Http();
  const int request = http.Send({.method = platform::HttpRequest::Method::Get, .url = impressionUrl});
  platform::HttpAnswer answer = http.Poll(request);
  while (answer.state == platform::HttpAnswer::State::Pending) {
    co_await engine::NextFrame();
    answer = platform::Platform::Current().Http().Poll(request);
  }
  platform::Platform::Current().Http().Forget(request);
  using State = platform::HttpAnswer::State;
  // The outcome is only logged; a failed impression does not touch the clip or its reward.
  if (answer.state == State::Answered && answer.status < 400)
    engine::Log::Info("CrossPromo SendRequest");
  else if (answer.state == State::Answered)
    engine::Log::Warning("CrossPromo SendRequest: HTTP " + std::to_string(answer.status));
  else
    engine::Log::Warning(std::string("CrossPromo SendRequest: ") +
                         (answer.state == State::TimedOut ? "timed out" : answer.state == State::TooLarge ? "answer too large" : "no network"));
}

void RewardedCrossPromoControl::ButtonPlay() {
  platform::Platform::Current().Browser().OpenUrl(trackerLink);
  if (isPlayed) ButtonClose();
}

void RewardedCrossPromoControl::ButtonClose() {
  if (videoGo) videoGo->SetActive(false);
  if (videoPlayer) videoPlayer->Stop();
  SwapSounds(true);
  if (adsManager) adsManager->SwapBanners(true);
  // A clip left before its end is a video closed without reward.
  if (isPlayed)
    rewardDue_ = true;
  else
    callback = nullptr;
}

void RewardedCrossPromoControl::SwapSounds(bool value) {
  SoundController* sounds = soundController.Get();
  if (!value) {
    // Only the first mute records the state. A second one before the restore would record the
    // silence and lose what was on.
    if (!before_) {
      Sounds now;
      now.sound = SoundManager::Sound();
      if (sounds) {
        now.mainTheme = sounds->mainThemeLink.has_value();
        now.ambienceAllowed = sounds->playAmbient;
        now.ambience = sounds->ambienceLink.has_value();
      }
      before_ = now;
    }
    if (sounds) sounds->PlayMainTheme(false, false);
    SoundManager::SetSound(false);
    if (sounds) sounds->StopAmbientSounds(true);
    return;
  }
  // With nothing remembered there is nothing to put back, so a repeated restore leaves the current
  // sound settings alone.
  if (!before_) return;
  const Sounds was = *before_;
  before_.reset();
  SoundManager::SetSound(was.sound);
  if (!sounds) return;
  sounds->PlayMainTheme(was.mainTheme, false);
  sounds->StopAmbientSounds(!was.ambienceAllowed);
  // The ambience is started again through the generator's current mode, not from a remembered
  // link.
  if (was.ambience) {
    if (const GameManager* gm = ServiceProvider::GameManager()) sounds->SwitchSoundMode(gm->GetGeneratorMode());
  }
}

}  // namespace thunk
