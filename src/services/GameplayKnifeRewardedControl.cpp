/*
 * Counts lost attempts and, when a remote target is reached, opens a pop-up offering a random
 * weapon priced in videos. GameOver counts, CheckNeedShowRewarded asks
 * IsGameplayRewardedAvailable, and that call also builds the candidate list
 * SetGameplayKnifeRewarded picks from, so the two must run in this order. The ad's reward callback
 * comes back through GetReward, which lowers the item's price until the weapon is granted. Close
 * restarts the count but keeps callCount and currentItem, so the next offer waits for the next
 * target in the record.
 */
#include "services/GameplayKnifeRewardedControl.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "platform/Platform.h"
#include "progression/ShopCard.h"
#include "progression/ShopManager.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "services/GameOverInterstitialModule.h"

namespace thunk {

namespace {

// Prices are floats that stand for whole videos. Rounding to the nearest shows 2.9999 as "3",
// where a plain cast would show "2".
std::string Count(float price) { return std::to_string(static_cast<int>(std::lround(price))); }

}  // namespace

void GameplayKnifeRewardedControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  guiManager_ = ServiceProvider::GuiManager();
  shopManager_ = ServiceProvider::ShopManager();
  // The zero record makes GameOver return at its first test, so nothing is counted before a fetch
  // brings targets.
  newKnifePopUpGameOverData = {};
  EventManager::OnRemoteConfigFetched.Add(this, &GameplayKnifeRewardedControl::UpdateNewKnifePopUpGameOverData);
}

void GameplayKnifeRewardedControl::OnDestroy() {
  EventManager::OnRemoteConfigFetched.Remove(this, &GameplayKnifeRewardedControl::UpdateNewKnifePopUpGameOverData);
}

void GameplayKnifeRewardedControl::UpdateNewKnifePopUpGameOverData() {
  const auto text = platform::Platform::Current().RemoteConfig().Value("NewKnifePopUpGameOverData");
  if (!text) return;
  const auto parsed = engine::ParseJson(*text);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("[GameplayKnifeRewardedControl] NewKnifePopUpGameOverData is not a record; the last one is kept");
    return;
  }
  // The new record is built aside from zeros and assigned whole, so a field dropped from the
  // remote text goes back to 0 instead of keeping its earlier value.
  NewKnifePopUpGameOverData d;
  d.androidFirstCall = parsed->value("androidFirstCall", 0);
  d.androidSecondCall = parsed->value("androidSecondCall", 0);
  d.androidThirdCall = parsed->value("androidThirdCall", 0);
  d.androidFourthCall = parsed->value("androidFourthCall", 0);
  d.iosFirstCall = parsed->value("iosFirstCall", 0);
  d.iosSecondCall = parsed->value("iosSecondCall", 0);
  d.iosThirdCall = parsed->value("iosThirdCall", 0);
  d.iosFourthCall = parsed->value("iosFourthCall", 0);
  newKnifePopUpGameOverData = d;
}

void GameplayKnifeRewardedControl::GameOver() {
  // A first target of 0 on either platform switches the offer off. Attempts refused here or by the
  // next test are not counted at all.
  if (!GameOverPacesAds() || newKnifePopUpGameOverData.iosFirstCall == 0 || newKnifePopUpGameOverData.androidFirstCall == 0)
    return;
  if (!gameManager_ || !gameManager_->firstDateModule || !gameManager_->firstDateModule->CollectionsComplete) return;
  // The target depends on how many offers were already shown. With targets 5, 8, 10 and 12 the
  // first offer comes at the 5th counted loss, the second at the 8th after the first one closed,
  // and from the fourth offer on it stays 12.
  const int target = newKnifePopUpGameOverData.GetNextCall(callCount);
  ++gameOverCount;
  // At least, as for the interstitial: a lowered remote target still brings the offer.
  if (gameOverCount >= target) CheckNeedShowRewarded();
}

// When no offer can be made, the attempt just counted is taken back, so the next loss asks again.
// With a target of 5 the count goes from 4 to 5, back to 4, and reaches 5 again on the next loss.
void GameplayKnifeRewardedControl::CheckNeedShowRewarded() {
  if (IsGameplayRewardedAvailable())
    SetGameplayKnifeRewarded();
  else
    --gameOverCount;
}

// Rebuilds currentClosedAdsWeapons on each call, even when the answer is false. What is left in
// the list has a valid display object, which SetGameplayKnifeRewarded relies on when it indexes
// weapons.
bool GameplayKnifeRewardedControl::IsGameplayRewardedAvailable() {
  currentClosedAdsWeapons.clear();
  if (shopManager_) currentClosedAdsWeapons = shopManager_->GetAllClosedVideoCostWeapons();
  // A weapon without a display object in the pop-up is not offered.
  std::erase_if(currentClosedAdsWeapons, [this](const ShopItem* item) {
    // Numbers start at 1, so weapon 1 uses weapons[0]. The lower bound is tested first because
    // number 0 would pass the size test and then index before the start; with three objects,
    // number 4 is dropped.
    const bool shown = item && item->number >= 1 && static_cast<size_t>(item->number) <= weapons.size() &&
                       weapons[static_cast<size_t>(item->number - 1)];
    // Null items are removed without a warning, as they have no number to report.
    if (!shown && item)
      engine::Log::Warning("[GameplayKnifeRewardedControl] weapon number " + std::to_string(item->number) +
                           " has no display object; not offered");
    return !shown;
  });
  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  if (!ads) return false;
  const bool limit = ads->CheckVideoLimit();
  return limit && ads->IsRewardedVideoLoaded() && !currentClosedAdsWeapons.empty();
}

void GameplayKnifeRewardedControl::SetGameplayKnifeRewarded() {
  if (currentClosedAdsWeapons.empty()) return;
  // The pick is used directly as an index, so the upper bound must be exclusive: three candidates
  // give 0, 1 or 2.
  const int pick = engine::Random::Main().Range(0, static_cast<int>(currentClosedAdsWeapons.size()));
  currentItem = currentClosedAdsWeapons[static_cast<size_t>(pick)];
  if (countText) countText->SetText(Count(currentItem->price));
  // Close leaves the last offer's object active, so it is hidden here before the new one replaces
  // it.
  if (currentWeaponGo) currentWeaponGo->SetActive(false);
  currentWeaponGo = weapons[static_cast<size_t>(currentItem->number - 1)];
  if (currentWeaponGo) {
    // The display object shows the weapon's card picture, painted now if the card was never shown.
    if (engine::Toggle* toggle = currentItem->toggle.Get())
      if (auto* card = toggle->GetGameObject().GetComponent<ShopCard>()) card->Paint();
    if (auto* image = currentWeaponGo->GetComponent<engine::UiImage>(); image && !image->GetSprite())
      image->SetSprite(currentItem->imageOpened);
    currentWeaponGo->SetActive(true);
  }
  if (guiManager_) guiManager_->SetGameplayKnifeRewarded();
  InProgress = true;
  // Counted when the offer opens, whether or not a video is then watched, so declining also moves
  // on to the next target.
  ++callCount;
}

void GameplayKnifeRewardedControl::ButtonWatchAds() {
  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  if (!ads || !ads->IsRewardedVideoLoaded()) return;
  // The callback may run long after this call, so it holds a reference it can test rather than a
  // bare this, and does nothing if the control is gone.
  engine::Ref<GameplayKnifeRewardedControl> self(this);
  ads->ShowLimitedRewardedVideo(
      [self] {
        if (GameplayKnifeRewardedControl* control = self.Get()) control->GetReward();
      },
      "GameplayWeaponsVideo");
}

void GameplayKnifeRewardedControl::ButtonGoToKnife() {
  ShopItem* item = currentItem;
  Close();
  if (guiManager_) guiManager_->ButtonWeapons();
  // The preview takes a zero-based index, so weapon number 4 is previewed as 3.
  if (shopManager_ && item && shopManager_->shopData) shopManager_->SetPreviewKnife(item->number - 1);
}

void GameplayKnifeRewardedControl::ButtonDecline() { Close(); }

// Takes one video off the price. From a price of 2, the first video leaves 1, updates both texts
// and saves; the second leaves 0, closes the pop-up, grants the weapon and opens the weapons
// screen.
void GameplayKnifeRewardedControl::GetReward() {
  if (!currentItem) return;
  currentItem->price -= 1;
  if (currentItem->priceText) currentItem->priceText->SetText(Count(currentItem->price));
  if (currentItem->price <= 0) {
    // The item is held by reference so that the grant below does not depend on what Close does to
    // the pop-up's state.
    ShopItem& item = *currentItem;
    Close();
    if (shopManager_) shopManager_->GetWeapon(item.number - 1, true, false);
    if (guiManager_) guiManager_->ButtonWeapons();
    return;
  }
  if (countText) countText->SetText(Count(currentItem->price));
  // The paid video reaches storage now, not only with the next save of the shop.
  if (shopManager_) shopManager_->SaveShopData(true, false);
  AdsModule* ads = gameManager_ ? gameManager_->adsModule.Get() : nullptr;
  // Once the video limit is reached no further video can be paid in now, so the pop-up closes. The
  // lowered price stays on the item for a later offer.
  if (ads && !ads->CheckVideoLimit()) Close();
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->RewardedVideoWeaponsTarget();
}

// Shared by declining, going to the weapons screen, finishing the price and hitting the video
// limit. Zeroing the count here means the next target is measured from the closing, not from the
// opening.
void GameplayKnifeRewardedControl::Close() {
  if (guiManager_) guiManager_->CloseGameplayKnifeRewarded();
  gameOverCount = 0;
  InProgress = false;
}

}  // namespace thunk
