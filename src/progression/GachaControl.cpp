/*
 * Runs a timed prize chest from the wait, through the taps that empty it, to the payout and the
 * next wait. ButtonGacha stamps the time, draws the content and starts Drop, which lets
 * ButtonTapGacha step through opening, revealing and collecting. Both kinds of prize end in Close,
 * which leads to a second chest, a reminder or straight to Finish. The steps are tasks that hand
 * over to one another through shared flags: opening_ spans the whole run, canTapGacha admits taps,
 * and needReward is true until the extra chest has been used.
 */
#include "progression/GachaControl.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/AchivmentsControl.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"
#include "services/PushNotificationManager.h"

namespace thunk {

namespace {

// Accepts null and skips objects already in the wanted state, so callers need not test scene
// references that were left unset.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->ActiveSelf() != on) go->SetActive(on);
}

void Trigger(engine::Animator* animator, const char* name) {
  if (animator && animator->IsInitialized()) animator->SetTrigger(name);
}

}  // namespace

void GachaControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  shopManager_ = ServiceProvider::ShopManager();
  guiManager_ = ServiceProvider::GuiManager();
  pushNotificationManager_ = ServiceProvider::PushNotificationManager();
  curveLength = curve.LastKeyTime();
  flight_.Bind(coinsParticles ? coinsParticles->GetComponent<engine::ParticleSystem>() : nullptr, curve);
  if (fadeImage) fadeColor_ = fadeImage->GetColor();
  // A stuffAmount of 1 stands for a weapon, so a coin draw has to start at 2 or the two results
  // could not be told apart.
  if (minCoins < 2 || static_cast<int>(coins.size()) < minCoins) {
    engine::Log::Error("[GachaControl] " + std::to_string(coins.size()) + " coin piles and minCoins " +
                       std::to_string(minCoins) + ": at least 2 of each are needed; 2 piles are used");
    minCoins = 2;
  }
}

// With no player data the full span is returned, so the chest shows as ready, but ButtonGacha
// still refuses to open it.
double GachaControl::SecondsSinceSpin() const {
  if (!gameManager_ || !gameManager_->pdCollector) return gachaSpan;
  return engine::DateTime::SecondsBetween(gameManager_->Data().lastGachaSpinDate, engine::Clock::Main().UtcNow());
}

void GachaControl::SaveRecords() {
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
}

bool GachaControl::VideoLoaded() const {
  return gameManager_ && gameManager_->adsModule && gameManager_->adsModule->IsRewardedVideoLoaded();
}

std::string GachaControl::GetVerifyValue(long long value) {
  if (value < 0) value = 0;
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// Works out readiness afresh from the saved stamp. It can be called at any time, because a
// countdown already running is stopped first.
void GachaControl::Init() {
  countdown_.Stop();
  const bool ready = SecondsSinceSpin() >= gachaSpan;
  if (readyCounterImage) readyCounterImage->SetEnabled(ready);
  if (ready)
    canOpenGacha = true;
  else
    countdown_ = StartTask(Countdown());
}

// Sleeps for the remaining time rounded up, for example 11 s for 10.2 s, and then measures again.
// If the clock was set back meanwhile, the loop simply waits for the new remainder.
engine::Task GachaControl::Countdown() {
  canOpenGacha = false;
  for (;;) {
    const double remaining = gachaSpan - SecondsSinceSpin();
    if (remaining <= 0) break;
    co_await engine::WaitForSeconds(std::ceil(remaining));
  }
  // The handle is dropped before Init, because Init stops countdown_ and that would be the very
  // task running here.
  countdown_ = {};
  Init();
}

void GachaControl::ButtonGacha() {
  SoundManager::Play("guiTap");
  if (opening_) return;
  if (!canOpenGacha) {
    // The skip offer, once.
    if (!popUpSkip || (guiManager_ && guiManager_->Live(popUpSkip.Get()))) return;
    SetActive(buttonSkipYesGo.Get(), VideoLoaded());
    OpenPopUp(popUpSkip.Get());
    SoundManager::Play("guiReminderGacha");
    return;
  }
  if (!gameManager_ || !gameManager_->pdCollector) return;
  PlayerData& data = gameManager_->Data();
  if (SecondsSinceSpin() < gachaSpan) {
    // The clock went back after the chest became ready: a full wait from now.
    data.lastGachaSpinDate = engine::Clock::Main().UtcNow();
    canOpenGacha = false;
    Init();
    return;
  }
  // From here until the end of Finish, further presses return early. The stamp is renewed at the
  // opening, so the next wait already runs while the chest is on screen.
  opening_ = true;
  needReward = true;
  canOpenGacha = false;
  handedWeapon = false;
  data.lastGachaSpinDate = engine::Clock::Main().UtcNow();
  SetActive(gachaPack.Get(), true);
  SetActive(gachaView.Get(), true);
  if (renderImage) renderImage->SetEnabled(true);
  stuffAmount = Draw();
  // The opening's stamp and draw are kept even if the game quits during the chest.
  SaveRecords();
  StartTask(Drop());
}

// Decides weapon or coins from finished openings n and weapon draws w. The first opening never
// gives a weapon. Openings 1 to 4 give the first one at 49 in 100 (r from 51 to 99), and opening 5
// forces it if w is still 0. Openings 6 to 14 give the second at 29 in 100, and opening 15 forces
// it if w is still 1. After that the chance is 4 in 100. The tests on w come before r(), so no
// random number is used when a weapon is ruled out.
int GachaControl::Draw() {
  PlayerData& data = gameManager_->Data();
  const int n = data.gachaOpenCount, w = data.gachaWeaponsCount;
  engine::Random& random = engine::Random::Main();
  auto r = [&random] { return random.Range(0, 100); };
  bool weapon = false;
  if (n == 0) weapon = false;
  else if (n <= 4) weapon = w == 0 && r() > 50;
  else if (n == 5) weapon = w == 0;
  else if (n <= 14) weapon = w == 1 && r() > 70;
  else if (n == 15) weapon = w == 1;
  else weapon = r() >= 96;
  if (weapon) {
    ++data.gachaWeaponsCount;
    return 1;
  }
  // The upper bound is exclusive, hence the + 1: with 5 piles and minCoins 2 the result is 2 to 5.
  return random.Range(minCoins, static_cast<int>(coins.size()) + 1);
}

// Taps are let in only after the fall and the screen fade, so the chest cannot be opened while it
// is still dropping. The tap hint is shown while gachaOpenCount is at most 3.
engine::Task GachaControl::Drop() {
  for (auto& pile : coins) SetActive(pile.Get(), false);
  co_await engine::WaitForSeconds(0.5);
  Trigger(boxAnimator.Get(), "falling");
  SoundManager::Play("chestFall");
  if (guiManager_) co_await guiManager_->FadeScreenTask(true);
  canTapGacha = true;
  if (gameManager_ && gameManager_->Data().gachaOpenCount <= 3) SetActive(tapToScreen.Get(), true);
}

// tapIndex is the step of the chest: 0 opens the lid, 1 to stuffAmount reveal one item each, and
// anything above collects. With 3 piles that makes five taps: open, three reveals, collect. A
// weapon takes three. The collect branch clears both tap flags and tapIndex at once, so an extra
// tap cannot collect twice and a second chest starts from step 0.
void GachaControl::ButtonTapGacha() {
  if (!canTapGacha) return;
  if (tapIndex > stuffAmount) {
    const bool weapon = stuffAmount == 1;
    tapIndex = 0;
    canTapGacha = canTapStuffGacha = false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->TrackChestsAttribution(weapon ? "knife" : "gold", weapon ? 1 : stuffAmount * coinCost);
    if (weapon)
      Close();
    else
      StartTask(Collect());
  } else if (tapIndex == 0) {
    Trigger(boxAnimator.Get(), "open");
    SoundManager::Play("chestOpen");
    SetActive(tapToScreen.Get(), false);
    canTapStuffGacha = true;
    tapIndex = 1;
  } else if (canTapStuffGacha) {
    Trigger(boxAnimator.Get(), "coins");
    Reveal();
    ++tapIndex;
  }
}

// A weapon is picked uniformly among the closed weapons of the collection that can be won (not
// grant-only); with none left the chest turns into its largest number of piles.
void GachaControl::Reveal() {
  if (stuffAmount < 2) {
    std::vector<ShopItem*> closed;
    if (shopManager_ && shopManager_->shopData) closed = shopManager_->shopData->GetAllClosedNonGrantWeapons();
    if (closed.empty()) {
      // Raising stuffAmount in the middle of the tap turns this into a coin chest: the code falls
      // through to show the first pile, and ButtonTapGacha then expects the remaining piles before
      // it collects.
      stuffAmount = static_cast<int>(coins.size());
    } else {
      const int pick = engine::Random::Main().Range(0, static_cast<int>(closed.size()));
      const int index = shopManager_->shopData->GetShopItemIndex(closed[static_cast<size_t>(pick)]);
      SoundManager::Play("chestPrize");
      if (WeaponPreview3D* preview = WeaponPreview3D::Instance()) {
        // The preview is switched on here only if it is not showing yet. Finish switches it off
        // again when handedWeapon is set.
        if (!preview->Showing()) preview->Enable();
        preview->SetWeapon(index, ItemState::Open);
      }
      SetActive(gachaWeapons.Get(), true);
      shopManager_->SetNew(index);
      if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->WinWeapon();
      handedWeapon = true;
      wonWeapon = index;
      SaveRecords();
      return;
    }
  }
  // tapIndex counts from 1 and is raised only after Reveal returns, so the first reveal shows pile
  // 0.
  if (tapIndex >= 1 && tapIndex <= static_cast<int>(coins.size())) SetActive(coins[static_cast<size_t>(tapIndex - 1)].Get(), true);
  SoundManager::Play("chestCoin");
  countUp_.Stop();
  countUp_ = StartTask(CountUp());
}

// Grows and shrinks the total while it steps up by one pile. additionalCoins is raised before the
// first wait, so a quick next tap that stops this task loses no coins, only the animation. With
// coinCost 25 the second pile starts at "25" and changes to "50" once one curve length has passed.
engine::Task GachaControl::CountUp() {
  engine::Text* text = coinsCountText.Get();
  if (!text) co_return;
  text->SetText(std::to_string(additionalCoins));
  additionalCoins += coinCost;
  curCoins = additionalCoins - coinCost;
  text->SetColor(upColor);
  const double start = engine::Time::Now();
  bool shown = false;
  for (;;) {
    const double t = engine::Time::Now() - start;
    // The run lasts two curve lengths, the first for the old number and the second for the new
    // one. The reference is tested again on each frame because the text may disappear during a
    // wait.
    if (t > 2 * curveLength || !coinsCountText) break;
    const float k = engine::Mathf::Clamp01(curve.Evaluate(static_cast<float>(t)));
    const float s = engine::Mathf::Lerp(1, 1.5f, k);
    coinsCountText->GetTransform().SetLocalScale({s, s, 1});
    if (t > curveLength) {
      if (!shown) {
        curCoins = additionalCoins;
        coinsCountText->SetText(std::to_string(curCoins));
        shown = true;
      } else {
        coinsCountText->SetColor(downColor);
      }
    }
    co_await engine::NextFrame();
  }
  // Sets the final number, colour and scale outright, since a long frame can jump past the steps
  // in the loop.
  if (coinsCountText) {
    curCoins = additionalCoins;
    coinsCountText->SetText(std::to_string(curCoins));
    coinsCountText->SetColor(downColor);
    coinsCountText->GetTransform().SetLocalScale({1, 1, 1});
  }
}

// Pays out a coin chest: burst, shrinking total, flight, then the money. The count-up is stopped
// first because it writes the same text and scale as the loop below.
engine::Task GachaControl::Collect() {
  co_await engine::WaitForSeconds(0.5);
  countUp_.Stop();
  SetActive(coinsParticles.Get(), true);
  if (engine::ParticleSystem* ps = flight_.System()) {
    ps->Clear();
    // The burst grows with the prize: 4 piles at 6 coins each emit 24 particles.
    ps->Emit({.hasPosition = true}, std::max(stuffAmount, 1) * coinsPerPile);
  }
  SoundManager::Play("chestBoom");
  StartTask(WhiteFade());
  const double start = engine::Time::Now();
  for (;;) {
    const double t = engine::Time::Now() - start;
    if (t > curveLength) break;
    const float s = engine::Mathf::Lerp(1, 0, engine::Mathf::Clamp01(curve.Evaluate(static_cast<float>(t))));
    if (coinsCountText) coinsCountText->GetTransform().SetLocalScale({s, s, 1});
    co_await engine::NextFrame();
  }
  if (coinsCountText) {
    coinsCountText->SetText("");
    coinsCountText->GetTransform().SetLocalScale({1, 1, 1});
  }
  for (auto& pile : coins) SetActive(pile.Get(), false);
  co_await engine::WaitForSeconds(1);
  engine::Vector3 target{};
  if (flight_.System() && coinsTarget)
    target = LocalTarget(*engine::RectTransform::Of(flight_.System()->GetGameObject()), *coinsTarget);
  co_await flight_.Fly(target);
  // The money must be handed over before Close, which sets additionalCoins back to 0.
  if (gameManager_) gameManager_->SetMoney(additionalCoins);
  SaveRecords();
  Close();
}

// Drives the image's red, green and blue along the curve and keeps its alpha. Collect does not
// wait for it, and the image's own colour comes back only in Finish.
engine::Task GachaControl::WhiteFade() {
  engine::UiImage* image = fadeImage.Get();
  if (!image) co_return;
  const float alpha = image->GetColor().a;
  const double start = engine::Time::Now();
  for (;;) {
    const double t = engine::Time::Now() - start;
    if (t > 2 * curveLength || !fadeImage) break;
    const float k = engine::Mathf::Clamp01(curve.Evaluate(static_cast<float>(t)));
    fadeImage->SetColor({k, k, k, alpha});
    co_await engine::NextFrame();
  }
}

// Common end of a coin chest and a weapon chest. needReward is set by ButtonGacha and cleared by
// SecondChest, so one opening leads to at most one extra chest.
void GachaControl::Close() {
  SetActive(tapToScreen.Get(), false);
  if (flight_.System()) flight_.System()->Clear();
  SetActive(coinsParticles.Get(), false);
  additionalCoins = curCoins = 0;
  Trigger(boxAnimator.Get(), "close");
  if (needReward && VideoLoaded())
    StartTask(SecondChest());
  else
    AfterChestStep();
}

// If the next chest became ready while this one was on screen, a reminder would be pointless, so
// the run goes straight to Finish.
void GachaControl::AfterChestStep() {
  if (SecondsSinceSpin() >= gachaSpan)
    StartTask(Finish(true));
  else
    StartTask(AfterChest(1.8f));
}

engine::Task GachaControl::AfterChest(float delay) {
  co_await engine::WaitForSeconds(delay);
  OpenPopUp(popUpRemind.Get());
  SoundManager::Play("guiReminderGacha");
}

// The content is drawn and saved before the player answers the offer. Taps stay off until the
// video's callback sets canTapGacha. gachaOpenCount has not risen yet, so Draw sees the same n as
// for the first chest, but a w that includes its weapon.
engine::Task GachaControl::SecondChest() {
  needReward = false;
  co_await engine::WaitForSeconds(2);
  stuffAmount = Draw();
  SaveRecords();
  SetActive(gachaWeapons.Get(), false);
  Trigger(boxAnimator.Get(), "falling");
  SoundManager::Play("chestFall");
  SetActive(rewardNewChest.Get(), true);
}

void GachaControl::ButtonRewardGachaOk() {
  if (!rewardNewChest || !rewardNewChest->ActiveSelf() || !gameManager_ || !gameManager_->adsModule) return;
  // The callback holds a Ref and tests it, because the component may be gone by the time the video
  // ends.
  gameManager_->adsModule->ShowRewardedVideo([self = engine::Ref<GachaControl>(this)] {
    if (!self) return;
    SetActive(self->rewardNewChest.Get(), false);
    self->canTapGacha = true;
    if (self->gameManager_ && self->gameManager_->Data().gachaOpenCount <= 3) SetActive(self->tapToScreen.Get(), true);
  }, "SecondGachaReward");
}

void GachaControl::ButtonRewardGachaNo() {
  if (!rewardNewChest || !rewardNewChest->ActiveSelf()) return;
  SoundManager::Play("guiTap");
  SetActive(rewardNewChest.Get(), false);
  Trigger(boxAnimator.Get(), "fastClose");
  AfterChestStep();
}

void GachaControl::ButtonYes() {
  // The press counts only while the pop-up is live, because ButtonRemind starts Finish and a
  // second run would count the opening twice.
  if (!popUpRemind || (guiManager_ && !guiManager_->Live(popUpRemind.Get()))) return;
  if (!gachaTexts.empty() && pushNotificationManager_) {
    const std::string& key = gachaTexts[static_cast<size_t>(engine::Random::Main().Range(0, static_cast<int>(gachaTexts.size())))];
    pushNotificationManager_->GachaShedule(gachaSpan, LocalizationManager::GetTextByKey(key));
  }
  ButtonRemind();
}

void GachaControl::ButtonNo() {
  if (!popUpRemind || (guiManager_ && !guiManager_->Live(popUpRemind.Get()))) return;
  ButtonRemind();
}

void GachaControl::ButtonRemind() {
  EventManager::GachaRemind();
  SoundManager::Play("guiTap");
  ClosePopUp(popUpRemind.Get());
  StartTask(Finish(false));
}

// Takes the stage down and closes the opening. The objects are hidden only after the fade and a
// further second. Init runs before opening_ is cleared, so the button shows its proper state by
// the time presses are accepted again.
engine::Task GachaControl::Finish(bool wait) {
  if (wait) co_await engine::WaitForSeconds(2);
  if (guiManager_) co_await guiManager_->FadeScreenTask(false);
  if (renderImage) renderImage->SetEnabled(false);
  SetActive(gachaWeapons.Get(), false);
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance(); preview && handedWeapon) preview->Disable();
  // The Weapons screen shows what this opening handed over.
  if (handedWeapon && guiManager_) guiManager_->ButtonWeapons();
  co_await engine::WaitForSeconds(1);
  SetActive(gachaPack.Get(), false);
  SetActive(gachaView.Get(), false);
  if (fadeImage) fadeImage->SetColor(fadeColor_);
  Init();
  // Counted here and not at the press, so both chests of one run count as a single opening. The
  // achievement check follows because it needs the new count.
  if (gameManager_ && gameManager_->pdCollector) ++gameManager_->Data().gachaOpenCount;
  if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->CheckGachaCount();
  SaveRecords();
  handedWeapon = false;
  opening_ = false;
}

void GachaControl::SetSkipButtonYes(bool available) { SetActive(buttonSkipYesGo.Get(), available); }

void GachaControl::ButtonSkipYes() {
  if (!popUpSkip || (guiManager_ && !guiManager_->Live(popUpSkip.Get()))) return;
  if (VideoLoaded()) {
    gameManager_->adsModule->ShowRewardedVideo([self = engine::Ref<GachaControl>(this)] {
      if (!self || !self->gameManager_ || !self->gameManager_->pdCollector) return;
      PlayerData& data = self->gameManager_->Data();
      // Moving the stamp back by a whole span makes the chest ready whatever time was left: 10
      // minutes into the wait becomes 40, past the 30 needed. ButtonSkip then calls Init, which
      // sees it as ready.
      data.lastGachaSpinDate = data.lastGachaSpinDate.AddSeconds(-self->gachaSpan);
      self->ButtonSkip();
    }, "SkipVideo");
  } else {
    // With no video loaded, the skip offer is closed first and the connection message opens after
    // it, leaving the wait unchanged.
    ButtonSkip();
    if (guiManager_) guiManager_->SetNoConnectionPopUp();
  }
}

void GachaControl::ButtonSkipNo() {
  if (!popUpSkip || (guiManager_ && !guiManager_->Live(popUpSkip.Get()))) return;
  ButtonSkip();
}

void GachaControl::ButtonSkip() {
  SoundManager::Play("guiTap");
  ClosePopUp(popUpSkip.Get());
  Init();
}

void GachaControl::OpenPopUp(engine::GameObject* popUp) {
  if (guiManager_ && popUp) guiManager_->OpenPopUp(popUp);
}

void GachaControl::ClosePopUp(engine::GameObject* popUp) {
  if (guiManager_ && popUp) guiManager_->ClosePopUp(popUp);
}

}  // namespace thunk
