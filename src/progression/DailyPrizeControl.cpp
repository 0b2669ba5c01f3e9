/*
 * Lays out the prize calendar, reveals the day's prize and pays it out. Init fills the cells and
 * leaves today's prize in curDayGiftParams; ButtonCollectGift shows that prize, and ButtonGetGift
 * or the triple button takes it. Taking it records the claim first, then starts Claim, a task that
 * plays the exit, hands over coins or weapon and leaves the calendar. The flags revealed_,
 * alreadyGet and alreadyGetX3 hold the steps in this order, and Reset clears them at the end of
 * Claim.
 */
#include "progression/DailyPrizeControl.h"

#include <cmath>
#include <string>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "core/records/PlayerDataU4.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/AchivmentsControl.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"

namespace thunk {

namespace {

// Gives null both when the child is absent and when it lacks the component, so a cell may leave
// parts out.
template <class T>
T* ChildComponent(engine::GameObject& cell, std::string_view name) {
  engine::Transform* child = cell.GetTransform().Find(name);
  return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

// "{day} {n}"; a language whose word for the day holds "{0}" (it goes after the number) puts the
// number there.
std::string DayLabel(int number) {
  // For number 5, "Day" becomes "Day 5" and "{0}. day" becomes "5. day"; the 3 skipped is the
  // length of "{0}".
  const std::string word = LocalizationManager::GetTextByKey("dp_day");
  if (const size_t at = word.find("{0}"); at != std::string::npos)
    return word.substr(0, at) + std::to_string(number) + word.substr(at + 3);
  return word + " " + std::to_string(number);
}

// Takes null and leaves an object alone that already has the wanted state, so Update can call it
// through SetWatchAdsButtonActive each frame.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->ActiveSelf() != on) go->SetActive(on);
}

}  // namespace

void DailyPrizeControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  guiManager_ = ServiceProvider::GuiManager();
  shopManager_ = ServiceProvider::ShopManager();
  if (prizeData.list.empty()) prizeData = DailyPrizeItems::Load();
  // Needs the rows loaded above, since the parts of each cell are stored in its row.
  BindCells();
  curveLength = curve.LastKeyTime();
  flight_.Bind(coinsParticlesGo ? coinsParticlesGo->GetComponent<engine::ParticleSystem>() : nullptr, curve);
}

// The salute is a looped sound, so it is stopped when the calendar goes away in the middle of a
// prize.
void DailyPrizeControl::OnDestroy() { StopSalute(); }

// The ad front reports no readiness changes: while a coin prize waits for its take, the
// triple button follows it.
void DailyPrizeControl::Update() {
  if (!alreadyGet && guiManager_ && guiManager_->GetCurrentGuiState() == GuiState::DailyPrize) SetWatchAdsButtonActive(VideoLoaded());
}

// Cell i of allGifts belongs to row i; its parts are found by name.
void DailyPrizeControl::BindCells() {
  if (!allGifts) return;
  const auto& cells = allGifts->GetTransform().Children();
  if (static_cast<int>(cells.size()) != prizeData.Length())
    engine::Log::Error("[DailyPrizeControl] " + std::to_string(cells.size()) + " cells for " +
                       std::to_string(prizeData.Length()) + " days");
  // Stops at the shorter of the two lists: a mismatch is logged, the pairs that exist are still
  // bound, and rows without a cell keep the parts they had.
  for (int i = 0; i < prizeData.Length() && i < static_cast<int>(cells.size()); ++i) {
    engine::GameObject& cell = cells[static_cast<size_t>(i)]->GetGameObject();
    DailyPrizeItem& item = prizeData[i];
    item.giftImage = ChildComponent<engine::UiImage>(cell, "GiftImage");
    item.borderImage = ChildComponent<engine::UiImage>(cell, "BorderImage");
    item.checkImage = ChildComponent<engine::UiImage>(cell, "CheckImage");
    item.maskImage = ChildComponent<engine::UiImage>(cell, "MaskImage");
    item.arrowImage = ChildComponent<engine::UiImage>(cell, "ArrowImage");
    item.coinsCountText = ChildComponent<engine::Text>(cell, "CoinsCountText");
    item.statusText = ChildComponent<engine::Text>(cell, "StatusText");
    // The animator sits on the border's own object, so a cell without a border has none.
    item.animator = item.borderImage ? item.borderImage->GetGameObject().GetComponent<engine::Animator>() : nullptr;
    engine::Transform* glow = cell.GetTransform().Find("Glow");
    item.glowGo = glow ? &glow->GetGameObject() : nullptr;
  }
}

// A missing game manager or ad module counts as no video.
bool DailyPrizeControl::VideoLoaded() const {
  return gameManager_ && gameManager_->adsModule && gameManager_->adsModule->IsRewardedVideoLoaded();
}

void DailyPrizeControl::CheckTime() {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  PlayerDataU4& data = gameManager_->DataU4();
  const double seconds = engine::DateTime::SecondsBetween(data.dailyPrizeLastDay.ToDateTime(), engine::Clock::Main().UtcNow());
  // Cuts the fraction towards zero: -1.9 days becomes -1 and the series goes on, while -2 or lower
  // starts it again from day 0. The reset also locks the daily prize pack.
  const double days = std::trunc(seconds / 86400.0);
  if (days > -2) return;
  data.dailyPrizeLastDay = JsonDateTime::FromFileTime(JsonDateTime::Year2000FileTime);
  data.dailyPrizeDay = 0;
  if (shopManager_) shopManager_->LockDailyPrizePack();
}

// With needGift, day is the index of the prize waiting to be taken; without it, day is the last
// one claimed, and -1 means none yet. The button pairs follow the same flag: Get and its text, or
// OK and the timer.
void DailyPrizeControl::Init(int day, bool needGift) {
  SetActive(buttonGet.Get(), needGift);
  SetActive(dailyTextGo.Get(), needGift);
  SetActive(buttonOk.Get(), !needGift);
  SetActive(timerGo.Get(), !needGift);
  SetActive(buttonCollectWeapon.Get(), false);
  SetActive(buttonCollectX3.Get(), false);
  SetActive(buttonCollectSmall.Get(), false);
  SetActive(loadingGo.Get(), false);
  SetActive(coinsAmountGroup.Get(), false);
  SetActive(bgLightGo.Get(), false);
  if (dailyPrizeAnimator && dailyPrizeAnimator->IsInitialized()) {
    // Drops a giftExit still waiting from an earlier reveal, which could otherwise lead straight
    // out of the calendar again.
    dailyPrizeAnimator->ResetTrigger("giftExit");
    dailyPrizeAnimator->Play("Calendar");
  }
  const int n = prizeData.Length();
  // An empty list would divide by zero just below.
  if (n < 1) return;
  const int cur = day % n;  // the sign of day: -1 stays -1
  // With 7 rows, day 9 gives cur 2 and pass 1: the third cell of the second round, where firstPass
  // is false.
  const int pass = day / n;
  const bool firstPass = day < n;
  for (int i = 0; i < n; ++i) LayOutCell(prizeData[i], i, cur, needGift, pass, firstPass);
}

void DailyPrizeControl::LayOutCell(DailyPrizeItem& item, int i, int cur, bool needGift, int pass, bool firstPass) {
  // With cur 2 and a prize waiting, cells 0 and 1 are claimed and 2 is today; with nothing
  // waiting, cells 0 to 2 are claimed and no cell is today.
  const bool claimed = needGift ? i < cur : i <= cur;
  const bool today = needGift && i == cur;
  // A weapon row gives its weapon in the first round alone; from the second round on the same cell
  // shows and pays moneyAmount.
  const bool asWeapon = item.type == PrizeType::Knife && firstPass;
  const int n = prizeData.Length();
  if (item.checkImage) item.checkImage->SetEnabled(claimed);
  if (item.maskImage) item.maskImage->SetEnabled(claimed);
  if (item.animator) {
    item.animator->SetEnabled(today);
    // An animator switched off in the middle of a pulse would leave the border at that size.
    if (!today && item.borderImage) item.borderImage->GetTransform().SetLocalScale({1, 1, 1});
  }
  if (item.borderImage) {
    item.borderImage->SetEnabled(true);
    item.borderImage->SetColor(claimed || today ? prizeData.whiteFullColor
                               : asWeapon        ? prizeData.goldColorFull
                                                 : prizeData.whiteAlphaColor);
  }
  if (item.arrowImage) item.arrowImage->SetColor(claimed ? prizeData.greenFullColor : prizeData.whiteAlphaColor);
  if (item.statusText) {
    item.statusText->SetEnabled(true);
    if (claimed) {
      item.statusText->SetText(LocalizationManager::GetTextByKey("dp_claimed"));
      item.statusText->SetColor(prizeData.whiteAlphaColor);
    } else if (today) {
      item.statusText->SetText(LocalizationManager::GetTextByKey("dp_td"));
      item.statusText->SetColor(prizeData.whiteFullColor);
    } else {
      // Counts on through the rounds: with 7 rows, cell 3 of pass 1 is day 1 * 7 + 1 + 3 = 11.
      item.statusText->SetText(DayLabel(pass * n + 1 + i));
      item.statusText->SetColor(prizeData.whiteAlphaColor);
    }
  }
  if (asWeapon) {
    if (item.giftImage) {
      item.giftImage->SetSprite(item.knifeSprite);
      item.giftImage->SetColor(prizeData.whiteFullColor);
    }
    if (item.coinsCountText) item.coinsCountText->SetEnabled(false);
    if (item.glowGo) item.glowGo->SetActive(true);
  } else {
    if (item.giftImage) {
      item.giftImage->SetSprite(item.moneySprite);
      item.giftImage->SetColor(prizeData.goldColorFull);
    }
    if (item.coinsCountText) {
      item.coinsCountText->SetEnabled(true);
      item.coinsCountText->SetText(std::to_string(item.moneyAmount));
      item.coinsCountText->SetColor(claimed ? prizeData.greenFullColor : prizeData.whiteFullColor);
    }
    // The glow is switched on for weapon cells only, so a weapon row that now pays coins has to
    // switch it off; in plain coin rows it isn't touched.
    if (item.type == PrizeType::Knife && item.glowGo) item.glowGo->SetActive(false);
  }
  // The later steps read the prize from here and not from the row. When no cell is today, the
  // value of the previous layout stays.
  if (today) {
    curDayGiftParams = asWeapon ? PrizeParams{PrizeType::Knife, item.knifeIndex, 0}
                                : PrizeParams{PrizeType::Money, 0, item.moneyAmount};
  }
}

void DailyPrizeControl::ButtonCollectGift() {
  // The Get button itself is the guard: Init shows it only when a prize waits, and it is hidden
  // right away, so a second tap does nothing.
  if (!buttonGet || !buttonGet->ActiveSelf()) return;
  SetActive(buttonGet.Get(), false);
  SetActive(buttonOk.Get(), false);
  revealed_ = true;
  if (guiManager_) guiManager_->SoundTap();
  if (dailyPrizeAnimator && dailyPrizeAnimator->IsInitialized()) dailyPrizeAnimator->SetTrigger("giftExit");
  if (curDayGiftParams.prizeType == PrizeType::Money) {
    SetActive(bgLightGo.Get(), true);
    SetActive(coinsAmountGroup.Get(), true);
    // A fade still running from an earlier reveal would write the same alpha as the new one.
    fadeIn_.Stop();
    fadeIn_ = StartTask(FadeInTakeButtons());
    SetActive(buttonCollectWeapon.Get(), false);
    const bool video = VideoLoaded();
    // The triple button and the loading sign share one place: one of them shows, depending on the
    // video. Update swaps them later through SetWatchAdsButtonActive.
    SetActive(buttonCollectX3.Get(), video);
    SetActive(loadingGo.Get(), !video);
    SetActive(buttonCollectSmall.Get(), true);
    const int amount = curDayGiftParams.coinsAmount;
    if (coinsAmountText) coinsAmountText->SetText(std::to_string(amount));
    if (typeText) typeText->SetText(LocalizationManager::GetTextByKey("dp_coins"));
    // 400 is still small, 401 to 1000 medium, and 1001 and up big. The sound below repeats the
    // same limits, so the two must change together.
    const char* tier = amount <= 400 ? "small" : amount <= 1000 ? "medium" : "big";
    if (coinsAnimator && coinsAnimator->IsInitialized()) coinsAnimator->SetTrigger(tier);
    SoundManager::Play(amount <= 400 ? "giftMoneySmall" : amount <= 1000 ? "giftMoneyMedium" : "giftMoneyBig");
  } else {
    SetActive(coinsAmountGroup.Get(), false);
    SetActive(bgLightGo.Get(), false);
    SetActive(buttonCollectX3.Get(), false);
    SetActive(buttonCollectSmall.Get(), false);
    SetActive(loadingGo.Get(), false);
    SetActive(buttonCollectWeapon.Get(), true);
    if (typeText) typeText->SetText(LocalizationManager::GetTextByKey("dp_newknife"));
    ShowWeapon(curDayGiftParams.knifeIndex);
    // The sounds are numbered from the first gift weapon: an index equal to kFirstGiftWeapon plays
    // "giftKnife0".
    SoundManager::Play("giftKnife" + std::to_string(curDayGiftParams.knifeIndex - DailyPrizeItems::kFirstGiftWeapon));
  }
  // Starts a loop only if none is held, as a second one would overwrite the link needed to stop
  // the first, and only with the player's sound on.
  if (!soundLinkSalut && gameManager_ && gameManager_->pdCollector && gameManager_->DataU1().sound)
    soundLinkSalut = SoundManager::PlayLooped("giftSalut");
  SetActive(particlesGo.Get(), true);
  if (auto* ps = particlesGo ? particlesGo->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
}

// Only a revealed prize can be taken: a take that reaches the calendar after its close (or
// before Get) would claim a day that was never shown.
void DailyPrizeControl::ButtonGetGift() {
  if (alreadyGet || !revealed_) return;
  // Stays set until Reset at the end of Claim, so a second tap neither raises dailyPrizeDay again
  // nor starts another Claim. It also stops Update from switching the triple button.
  alreadyGet = true;
  if (guiManager_) guiManager_->SoundTap();
  if (gameManager_ && gameManager_->pdCollector) {
    PlayerDataU4& data = gameManager_->DataU4();
    data.dailyPrizeLastDay = JsonDateTime(engine::Clock::Main().UtcNow());
    ++data.dailyPrizeDay;
    // The claim is saved at once: a quit during the flight keeps it.
    gameManager_->pdCollector->SavePlayerData();
  }
  if (guiManager_) guiManager_->FlashLight();
  StartTask(Claim());
}

// A triple that finds neither a loaded video nor removed ads does nothing and keeps the triple.
void DailyPrizeControl::ButtonGetGiftX3() {
  if (alreadyGetX3 || !revealed_) return;
  const bool noAds = gameManager_ && gameManager_->IsNoAdsPurchased();
  if (!noAds && !VideoLoaded()) return;
  // Without this a second tap would multiply again and pay nine times the amount.
  alreadyGetX3 = true;
  GetRewardX3();
}

// Raises the amount before taking the prize: 400 becomes 1200. If the single prize was already
// taken, ButtonGetGift returns at once, but a Claim still in flight pays the raised amount.
void DailyPrizeControl::GetRewardX3() {
  curDayGiftParams.coinsAmount *= 3;
  if (coinsAmountText) coinsAmountText->SetText(std::to_string(curDayGiftParams.coinsAmount));
  ButtonGetGift();
}

// Runs after ButtonGetGift has recorded the day. Coins are paid when the flight is over and the
// weapon after its exit; both ways end in StopSalute and Reset, which make the next prize
// possible.
engine::Task DailyPrizeControl::Claim() {
  const bool money = curDayGiftParams.prizeType == PrizeType::Money;
  if (money) {
    engine::ParticleSystem* coins = flight_.System();
    SetActive(coinsParticlesGo.Get(), true);
    if (coins) {
      // Particles left from before would fly along and add to coinsPerPrize.
      coins->Clear();
      coins->Emit({.hasPosition = true}, coinsPerPrize);
    }
    SoundManager::Play("chestBoom");
    if (coinsAnimator && coinsAnimator->IsInitialized()) coinsAnimator->SetTrigger("exit");
    co_await engine::WaitForSeconds(1);
    engine::Vector3 target{};
    // Worked out after the wait, right before the flight, in the box of the particle system
    // itself, because Fly takes its target in that space. Without a target the coins fly to the
    // zero point.
    if (coins && coinsTarget) target = LocalTarget(*engine::RectTransform::Of(coins->GetGameObject()), *coinsTarget);
    co_await flight_.Fly(target);
    // Read now: a triple during the flight raises what is paid.
    if (gameManager_) gameManager_->SetMoney(curDayGiftParams.coinsAmount);
    if (coins) coins->Clear();
    SetActive(coinsParticlesGo.Get(), false);
  } else {
    if (weaponsAnimator && weaponsAnimator->IsInitialized()) weaponsAnimator->SetTrigger("exit");
    SoundManager::Play("giftOut");
  }
  // Leaves the exit animation half a second before the weapon is hidden and the screen changes.
  co_await engine::WaitForSeconds(0.5);
  HideWeapon();
  if (money) {
    if (guiManager_) guiManager_->ButtonHome();
  } else {
    if (shopManager_) shopManager_->SetNew(curDayGiftParams.knifeIndex);
    if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->WinWeapon();
    // ButtonGetGift saved before the weapon was handed over, so the weapon and the achievement
    // need a save of their own.
    if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->SavePlayerData();
    if (guiManager_) {
      guiManager_->ButtonHome();
      guiManager_->ButtonWeapons();
    }
  }
  StopSalute();
  Reset();
}

// Puts the flags back for the next prize and ends the effects. A fade stopped halfway would leave
// the take buttons partly transparent, hence the alpha of 1.
void DailyPrizeControl::Reset() {
  SetActive(particlesGo.Get(), false);
  alreadyGet = alreadyGetX3 = false;
  revealed_ = false;
  HideWeapon();
  fadeIn_.Stop();
  if (takeRewardButtonCanvasGroup) takeRewardButtonCanvasGroup->SetAlpha(1);
}

engine::Task DailyPrizeControl::FadeInTakeButtons() {
  engine::CanvasGroup* group = takeRewardButtonCanvasGroup.Get();
  if (!group) co_return;
  group->SetAlpha(0);
  co_await engine::WaitForSeconds(takeRewardButtonPauseValue);
  // Reads the group again after each wait, as it may be gone by then. The alpha grows by the
  // frame's time times the speed, so a speed of 2 takes half a second from 0 to 1 at any frame
  // rate.
  while (takeRewardButtonCanvasGroup && takeRewardButtonCanvasGroup->Alpha() < 1) {
    takeRewardButtonCanvasGroup->SetAlpha(std::min(
        1.f, takeRewardButtonCanvasGroup->Alpha() + static_cast<float>(engine::Time::DeltaTime()) * takeRewardButtonSpeedValue));
    co_await engine::NextFrame();
  }
  if (takeRewardButtonCanvasGroup) takeRewardButtonCanvasGroup->SetAlpha(1);
}

void DailyPrizeControl::SetWatchAdsButtonActive(bool available) {
  // The small button is shown only once a coin prize has been revealed, so before that, and for a
  // weapon, the triple button and the loading sign stay as they are.
  if (curDayGiftParams.prizeType != PrizeType::Money || !buttonCollectSmall || !buttonCollectSmall->ActiveSelf()) return;
  SetActive(buttonCollectX3.Get(), available);
  SetActive(loadingGo.Get(), !available);
}

void DailyPrizeControl::ButtonOk() {
  if (!guiManager_) return;
  guiManager_->ButtonHome();
  guiManager_->ButtonWeapons();
}

// Goes home first and then asks for the calendar, so it opens from the home screen.
void DailyPrizeControl::ReadyToGift() {
  if (!guiManager_) return;
  guiManager_->ButtonHome();
  guiManager_->ShowDailyPrize();
}

void DailyPrizeControl::StopSalute() {
  if (soundLinkSalut) SoundManager::Stop(soundLinkSalut, true);
  // An empty link is what lets ButtonCollectGift start the loop for the next prize; calling this
  // again without a link does nothing.
  soundLinkSalut.reset();
}

void DailyPrizeControl::ShowWeapon(int index) {
  WeaponPreview3D* preview = WeaponPreview3D::Instance();
  // The preview is shared. It is switched on here only if nobody is showing it, and ownsPreview_
  // remembers that, so HideWeapon doesn't switch off a preview that was already running.
  if (preview && !preview->Showing()) {
    preview->Enable();
    ownsPreview_ = true;
  }
  if (preview) preview->SetWeapon(index, ItemState::Open);
  SetActive(weaponGo.Get(), true);
}

void DailyPrizeControl::HideWeapon() {
  SetActive(weaponGo.Get(), false);
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance(); preview && ownsPreview_) preview->Disable();
  // Claim hides the weapon and Reset does so again; with the flag cleared, the second call leaves
  // the preview alone, even if another screen has started it since.
  ownsPreview_ = false;
}

}  // namespace thunk
