/*
 * Prizes enter through ButtonCollectGift, which refuses invalid ones and queues the rest.
 * ShowFront dresses the window for the front entry, the player's tap reaches ButtonGetGift, and
 * the HandOver task pays, saves, closes the window and turns to the next entry. The front entry
 * stays in the queue until its window has closed, so a prize that arrives meanwhile just waits
 * behind it.
 */
#include "progression/RewardWindow.h"

#include <string>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/SoundManager.h"
#include "core/UILocalizationField.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/AchivmentsControl.h"
#include "progression/ShopItems.h"
#include "progression/ShopManager.h"
#include "progression/WeaponPreview3D.h"
#include "screens/GuiManager.h"

namespace thunk {

void RewardWindow::Awake() {
  gameManager = ServiceProvider::GameManager();
  guiManager = ServiceProvider::GuiManager();
  shopManager = ServiceProvider::ShopManager();
  engine::ParticleSystem* coins = coinsParticlesGo ? coinsParticlesGo->GetComponent<engine::ParticleSystem>() : nullptr;
  flight_.Bind(coins, curve);
}

void RewardWindow::OnDestroy() { StopSalute(); }

void RewardWindow::StopSalute() {
  if (soundLinkSalut) SoundManager::Stop(soundLinkSalut, true);
  soundLinkSalut.reset();
}

void RewardWindow::ShowWeapon(int index) {
  WeaponPreview3D* preview = WeaponPreview3D::Instance();
  // A turntable that is already on is only borrowed: it is given the weapon but not marked as this
  // window's to switch off.
  if (preview && !preview->Showing()) {
    preview->Enable();
    ownsPreview_ = true;
  }
  if (preview) preview->SetWeapon(index, ItemState::Open);
  if (weaponGo) weaponGo->SetActive(true);
}

void RewardWindow::HideWeapon() {
  if (weaponGo) weaponGo->SetActive(false);
  // The turntable goes back only when this window showed it.
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance(); preview && ownsPreview_) preview->Disable();
  ownsPreview_ = false;
}

namespace {

// The title keeps the prize's key through language changes.
void SetTitle(engine::Text* text, const std::string& key) {
  if (!text) return;
  if (auto* field = text->GetGameObject().GetComponent<UILocalizationField>()) field->stringID = key;
  text->SetText(LocalizationManager::GetTextByKey(key));
}

}  // namespace

// Coins must be above 0. A weapon index must lie below the catalogue's count, so of 40 weapons 39
// passes and 40 does not; without a game manager the count is 0 and no weapon passes.
bool RewardWindow::Valid(const PrizeParams& prize) const {
  if (prize.prizeType == PrizeType::Money) return prize.coinsAmount > 0;
  const int count = gameManager ? gameManager->GetAllWeaponsCount() : 0;
  return prize.knifeIndex >= 0 && prize.knifeIndex < count;
}

void RewardWindow::ButtonCollectGift(PrizeParams prize, std::function<void()> action) {
  if (!Valid(prize)) {
    engine::Log::Error("[RewardWindow] refused a prize outside the catalogue: " +
                       std::string(prize.prizeType == PrizeType::Money ? "coins " + std::to_string(prize.coinsAmount)
                                                                        : "weapon " + std::to_string(prize.knifeIndex)));
    // A refused prize never enters the queue, so its action runs straight away, ahead of those
    // still waiting.
    if (action) action();
    return;
  }
  queue_.push_back({prize, std::move(action)});
  // A size of 1 means nothing was showing. Behind another prize, this one is shown by HandOver
  // when its turn comes.
  if (queue_.size() == 1) ShowFront();
}

void RewardWindow::ShowFront() {
  const PrizeParams& prize = queue_.front().prize;
  openPrize = prize;
  alreadyGet_ = false;
  if (guiManager) {
    guiManager->ButtonPauseOk();
    guiManager->SwitchDownButtons(GuiState::DailyPrize);
    guiManager->SetModalWindowOpened(true);
  }
  const bool money = prize.prizeType == PrizeType::Money;
  if (bgLightGo) bgLightGo->SetActive(money);
  if (coinsAmountGroup) coinsAmountGroup->SetActive(money);
  if (money) {
    HideWeapon();
    SetTitle(typeText.Get(), "gs_earned_title");
    if (coinsAmountText)
      coinsAmountText->SetText(std::to_string(prize.coinsAmount) + " " + LocalizationManager::GetTextByKey("p_coins"));
    SoundManager::Play("giftMoneyBig");
  } else {
    SetTitle(typeText.Get(), "dp_newknife");
    // Valid checked the index against the game manager's count, not against this list, so the
    // length is tested again before the name is read.
    const bool named = shopManager && shopManager->shopData && prize.knifeIndex < shopManager->shopData->Length();
    if (coinsAmountText) coinsAmountText->SetText(named ? shopManager->shopData->Item(prize.knifeIndex).name : "");
    ShowWeapon(prize.knifeIndex);
    SoundManager::Play("chestPrize");
  }
  // A loop still held is kept, since starting another would overwrite the only handle that can
  // stop it. The records are checked first because the sound setting is read from them.
  if (!soundLinkSalut && gameManager && gameManager->pdCollector && gameManager->DataU1().sound)
    soundLinkSalut = SoundManager::PlayLooped("giftSalut");
  if (particlesGo) particlesGo->SetActive(true);
  if (engine::ParticleSystem* ps = particlesGo ? particlesGo->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
  if (rewardWindowGo) rewardWindowGo->SetActive(true);
}

void RewardWindow::ButtonGetGift() {
  if (queue_.empty() || alreadyGet_) return;
  // Set before the task starts, so further taps during the flight cannot start a second HandOver
  // and pay twice.
  alreadyGet_ = true;
  if (guiManager) {
    guiManager->SoundTap();
    guiManager->FlashLight();
  }
  StartTask(HandOver());
}

engine::Task RewardWindow::HandOver() {
  // A copy, because the entry is popped further down while its prize and action are still needed.
  const Gift gift = queue_.front();
  const PrizeParams& prize = gift.prize;
  if (prize.prizeType == PrizeType::Money) {
    engine::ParticleSystem* coins = flight_.System();
    if (coinsParticlesGo) coinsParticlesGo->SetActive(true);
    if (coins) {
      coins->Clear();
      coins->Emit({.hasPosition = true}, coinsPerPrize);
    }
    SoundManager::Play("chestBoom");
    if (coinsAmountGroup) coinsAmountGroup->SetActive(false);
    co_await engine::WaitForSeconds(flightTime);
    engine::Vector3 target{};
    // Measured after the wait, so the flight aims at where the target stands when the coins set
    // off.
    if (coins && coinsTarget) target = LocalTarget(*engine::RectTransform::Of(coins->GetGameObject()), *coinsTarget);
    co_await flight_.Fly(target);
    if (gameManager) gameManager->SetMoney(prize.coinsAmount);
    if (coins) coins->Clear();
    if (coinsParticlesGo) coinsParticlesGo->SetActive(false);
  } else {
    HideWeapon();
    SoundManager::Play("giftOut");
  }
  co_await engine::WaitForSeconds(closeDelay);

  if (prize.prizeType == PrizeType::Knife && shopManager) shopManager->SetNew(prize.knifeIndex);
  // The hand-over is saved at once: the action may leave the records unsaved for a while.
  if (gameManager && gameManager->pdCollector) gameManager->pdCollector->SavePlayerData();
  StopSalute();
  if (particlesGo) particlesGo->SetActive(false);
  // Harmless after the weapon branch's own call: ownsPreview_ is false by then, so the turntable
  // is not disabled a second time.
  HideWeapon();
  if (rewardWindowGo) rewardWindowGo->SetActive(false);
  if (guiManager) guiManager->SetModalWindowOpened(false);
  openPrize.reset();
  // Popped before the action runs, so the finished prize is no longer counted by Pending or by the
  // size test in ButtonCollectGift.
  queue_.pop_front();
  alreadyGet_ = false;

  // A caller's action replaces the default navigation altogether. Without one, the window goes
  // home first, then on to the Weapons screen for a weapon or the menu for coins.
  if (gift.action) {
    gift.action();
  } else if (guiManager) {
    guiManager->ButtonHome();
    if (prize.prizeType == PrizeType::Knife) {
      if (AchivmentsControl* achievements = AchivmentsControl::Instance()) achievements->WinWeapon();
      guiManager->ButtonWeapons();
      guiManager->SwitchDownButtons(GuiState::Weapons);
    } else {
      guiManager->SwitchDownButtons(GuiState::Menu);
    }
  }
  if (!queue_.empty()) ShowFront();
}

}  // namespace thunk
