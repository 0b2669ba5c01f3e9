// FightGeneration: the round's result, the result windows, their buttons and rewards.
#include <cmath>
#include <string>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU4.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "modes/fight/FightGeneration.h"
#include "play/SoundController.h"
#include "play/bots/BotsManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/PrizeParams.h"
#include "progression/RewardWindow.h"
#include "progression/ShopManager.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"

namespace thunk {

namespace {

// Null without a game manager, so callers test the pointer before asking for a video.
AdsModule* Ads() {
  GameManager* gm = ServiceProvider::GameManager();
  return gm ? gm->adsModule.Get() : nullptr;
}

}  // namespace

// --- results ---------------------------------------------------------------------------------

void FightGeneration::WinRound() {
  // Win and loss share this flag, so the first result stands and a later one of either kind is
  // dropped before it can change counters or open a window.
  if (havedResult) return;
  GameManager* gm = ServiceProvider::GameManager();
  // Curlevel counts from 0 while the record counts from 1: winning level index 4 is round 5, which
  // beats a stored 4 but not a stored 5.
  const int number = Curlevel() + 1;
  if (gm && gm->DataU4().maxFightLevel < number) {
    gm->FullRecordTakeScreenshoot(number);
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetNewRecordNotify(true);
    gm->DataU4().maxFightLevel = number;
  }
  // Opens the choice again: NextRound and Continue both return at once while this is true.
  selected = false;
  havedResult = true;
  ++roundsWon;
  if (engine::GameObject* effect = winParticlesGo.Get()) effect->SetActive(true);
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayFightTheme(false, false);
  SoundManager::Play("winFight");
  if (BotsManager* bots = botsManager.Get()) bots->ResetBot();
  if (gm) gm->SetSmile(true, false);
  // An earlier result task still in its one-second wait is stopped, so two of them cannot both
  // open a window.
  StopTask(resultTask);
  resultTask = StartTask(ResultTask());
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->FightWin();
}

// Waits a second, then picks the window by level: the last level leads to the battle prize, any
// other to the round window with its two rewards.
engine::Task FightGeneration::ResultTask() {
  co_await engine::WaitForSeconds(1);
  const int level = Curlevel();
  // With 10 levels, index 9 is the last. The prize flag is cleared before the window opens,
  // because the three prize buttons refuse to act while it is set.
  if (level + 1 == static_cast<int>(levels.size())) {
    prizeTaken_ = false;
    OpenWindow(winBattleWindow.Get());
    co_return;
  }
  if (engine::Text* text = roundText.Get()) text->SetText("#" + std::to_string(level + 1));
  // Both amounts come from the function that ButtonNextRound uses for the payout, so the label and
  // the payout follow one formula.
  if (engine::Text* text = rewardCount.Get()) text->SetText(std::to_string(GetRewardCount(false)));
  if (engine::Text* text = adsRewardCount.Get()) text->SetText(std::to_string(GetRewardCount(true)));
  AdsModule* ads = Ads();
  const bool video = ads && ads->IsRewardedVideoLoaded();
  if (engine::Button* button = nextRoundAdsButton.Get()) button->SetInteractable(video);
  if (engine::GameObject* effect = nextRoundButtonParticlesGo.Get()) effect->SetActive(video);
  OpenWindow(winRoundWindow.Get());
}

void FightGeneration::LoseRound() {
  // Counts every call, including those dropped just below; roundsLost counts the accepted ones.
  ++loseRoundCalls;
  if (havedResult) return;
  selected = false;
  havedResult = true;
  ++roundsLost;
  GameManager* gm = ServiceProvider::GameManager();
  if (gm) gm->SetSmile(false, true);
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayFightTheme(false, false);
  SoundManager::Play("loseFight");
  // One of the two continue buttons is shown and the other hidden, depending on the purchase.
  // Without a game manager the video button is the one shown.
  const bool noAds = gm && gm->IsNoAdsPurchased();
  if (engine::GameObject* button = buttonYes.Get()) button->SetActive(noAds);
  if (engine::GameObject* button = buttonYesAds.Get()) button->SetActive(!noAds);
  OpenWindow(loseRoundWindow.Get());
  // The old countdown is stopped first, since two running together would each be able to give up
  // the round.
  StopTask(continueTimer);
  continueTimer = StartTask(ContinueTimer());
}

engine::Task FightGeneration::ContinueTimer() {
  // At least one second, which also keeps the division for the ring's fill away from zero.
  const float c = static_cast<float>(std::max(cooldownTimer, 1));
  float t = c;
  int shown = static_cast<int>(std::floor(t));
  if (engine::Text* text = gameOverTimer.Get()) text->SetText(std::to_string(shown));
  for (;;) {
    // Running out of time takes the same path as the "no" button: back to level 0 and a new start.
    if (t <= 0) {
      ButtonContinueNo();
      co_return;
    }
    // The read-out shows C in the first second, then C - 1 and so on down to 1.
    if (shown >= static_cast<int>(std::floor(t)) + 1) {
      // With c = 5, the frame at t = 4.98 writes 5 and lowers shown to 4, so the test fails until
      // t drops below 4. At t = 3.98 it writes 4 and lowers shown to 3. The sound plays on these
      // steps, not on each frame.
      if (engine::Text* text = gameOverTimer.Get()) text->SetText(std::to_string(shown));
      shown = static_cast<int>(std::floor(t));
      SoundManager::Play("continueWindowTimer");
    }
    // The ring empties from 1 towards 0: with c = 5 and t = 2.5 it is half full.
    if (engine::UiImage* image = cooldownImage.Get()) image->SetFillAmount(t / c);
    co_await engine::NextFrame();
    t -= static_cast<float>(engine::Time::DeltaTime());
  }
}

// --- rewards and choices ---------------------------------------------------------------------

int FightGeneration::GetRewardCount(bool withAds) const {
  // Round number times 10, or 20 with a video, times the club multiplier. Level index 2 gives 30
  // or 60 at multiplier 1, and 60 or 120 at multiplier 2.
  GameManager* gm = ServiceProvider::GameManager();
  const int club = gm ? gm->GetProfessionalClubCoinsMultiplier() : 1;
  return (Curlevel() + 1) * (withAds ? 20 : 10) * club;
}

// Both ways end in NextRound, directly or from the video's callback. A press that asks for a video
// when none is loaded goes on with the plain reward.
void FightGeneration::ButtonNextRound(bool withAds) {
  engine::GameObject* window = winRoundWindow.Get();
  if (selected || !window || !window->ActiveSelf() || Closing(window)) return;
  AdsModule* ads = Ads();
  if (withAds && ads && ads->IsRewardedVideoLoaded()) {
    // Worked out before the video starts and carried by the callback, so the amount is tied to the
    // round just won.
    const int reward = GetRewardCount(true);
    ads->ShowRewardedVideo([this, reward] { NextRound(reward); }, "FightReward");
  } else {
    NextRound(GetRewardCount(false));
  }
  SoundManager::Play("guiTap");
}

void FightGeneration::NextRound(int reward) {
  engine::GameObject* window = winRoundWindow.Get();
  // Checked again although the button did so, because the video's callback arrives later, when
  // another choice may have been made or the window closed.
  if (selected || !window || !window->ActiveSelf() || Closing(window)) return;
  selected = true;
  if (GameManager* gm = ServiceProvider::GameManager()) gm->SetMoney(reward);
  CloseWindow(window);
  // The level is hidden while Curlevel still names the finished one, and the new one is built
  // after the index moves. The other level changes here keep that order too.
  HideLevel();
  SetCurlevel(Curlevel() + 1);
  BuildLevel();
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetFightTimer();
}

void FightGeneration::ButtonContinueYesADS() {
  engine::GameObject* window = loseRoundWindow.Get();
  if (selected || !window || !window->ActiveSelf()) return;
  // The countdown must end before the video, or running out behind it would call ButtonContinueNo
  // and throw the player back to level 0.
  StopTask(continueTimer);
  if (AdsModule* ads = Ads()) ads->ShowRewardedVideo([this] { Continue(); }, "FightContinue");
}

// Keeps the current level index, so Continue builds the same level again. The counter goes up on
// each call, even when the window is not open.
void FightGeneration::ButtonContinueYes() {
  ++continues;
  engine::GameObject* window = loseRoundWindow.Get();
  if (!window || !window->ActiveSelf()) return;
  Continue();
  SoundManager::Play("guiTap");
}

// Reached from the button and from the countdown. The index goes to 0 before Continue, which
// builds whatever level is current.
void FightGeneration::ButtonContinueNo() {
  if (selected) return;
  HideLevel();
  SetCurlevel(0);
  Continue();
  SoundManager::Play("guiTap");
}

// Shared last step of the continue choices and the coin prize. The first caller sets the flag, so
// a button press and a late callback cannot build the level twice.
void FightGeneration::Continue() {
  if (selected) return;
  selected = true;
  StopTask(continueTimer);
  CloseWindow(loseRoundWindow.Get());
  BuildLevel();
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetFightTimer();
}

// Coins are the default prize; a knife replaces them when the shop has reward weapons and hands
// out an index of 0 or more. The level index returns to 0, but the new level is not built here.
void FightGeneration::ButtonTakeReward() {
  engine::GameObject* window = winBattleWindow.Get();
  if (prizeTaken_ || !window || !window->ActiveSelf()) return;
  prizeTaken_ = true;
  PrizeParams prize{.prizeType = PrizeType::Money, .coinsAmount = coinsRewardAmount};
  ShopManager* shop = ServiceProvider::ShopManager();
  if (shop && shop->IsAvailableRewardWeapons()) {
    const int index = shop->TakeFightRewardIndex();
    if (index >= 0) prize = PrizeParams{.prizeType = PrizeType::Knife, .knifeIndex = index};
  }
  CloseWindow(window);
  HideLevel();
  SetCurlevel(0);
  if (RewardWindow* gift = ServiceProvider::RewardWindow()) gift->ButtonCollectGift(prize, nullptr);
  SoundManager::Play("guiTap");
}

// Goes straight into a new battle. Continue gets past its guard because WinRound cleared the flag,
// and its closing of the lose window does nothing when that window is hidden.
void FightGeneration::ButtonTakeCoinsReward() {
  engine::GameObject* window = winBattleWindow.Get();
  if (prizeTaken_ || !window || !window->ActiveSelf()) return;
  prizeTaken_ = true;
  CloseWindow(window);
  if (GameManager* gm = ServiceProvider::GameManager()) gm->SetMoney(3000);
  HideLevel();
  SetCurlevel(0);
  Continue();
}

// Leaves for the weapons screen with the index at 0 and no level built, unlike the coin prize.
void FightGeneration::ButtonTakeKnifeReward() {
  engine::GameObject* window = winBattleWindow.Get();
  if (prizeTaken_ || !window || !window->ActiveSelf()) return;
  prizeTaken_ = true;
  if (ShopManager* shop = ServiceProvider::ShopManager()) shop->TakeFightRewardIndex();
  CloseWindow(window);
  HideLevel();
  SetCurlevel(0);
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->ChangeState(GuiState::Weapons);
}

// --- windows ---------------------------------------------------------------------------------

bool& FightGeneration::Closing(const engine::GameObject* window) {
  // Returned by reference so that OpenWindow and CloseWindow can write the window's own flag
  // through it.
  if (window == winRoundWindow.Get()) return closingWinRound_;
  if (window == loseRoundWindow.Get()) return closingLoseRound_;
  if (window == winBattleWindow.Get()) return closingWinBattle_;
  // A window that is none of the three gets a spare flag, cleared at each lookup so that a value
  // written for one such window is not read for the next.
  closingNone_ = false;
  return closingNone_;
}

void FightGeneration::OpenWindow(engine::GameObject* window) {
  if (!window) return;
  bool& closing = Closing(window);
  // An open window is left alone, but one that is still playing its exit goes on to be opened
  // again.
  if (window->ActiveSelf() && !closing) return;
  closing = false;
  if (GuiManager* gui = ServiceProvider::GuiManager()) {
    gui->ButtonCloseDailyQuests();
    gui->FadeScreen(true);
  }
  if (window->ActiveSelf()) {
    // Opened again while leaving: start over from its entry.
    window->SetActive(false);
  }
  window->SetActive(true);
}

// With an animator the window stays active while its exit plays, so being active does not mean
// being open; the closing flag tells the two apart. Without one it is hidden at once.
void FightGeneration::CloseWindow(engine::GameObject* window) {
  if (!window || !window->ActiveSelf()) return;
  bool& closing = Closing(window);
  // A second close during the exit would fade the screen and fire the trigger again.
  if (closing) return;
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->FadeScreen(false);
  if (engine::Animator* animator = window->GetComponent<engine::Animator>()) {
    closing = true;
    animator->SetTrigger("exit");
  } else {
    window->SetActive(false);
  }
}

}  // namespace thunk
