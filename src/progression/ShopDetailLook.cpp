/*
 * Fills the detail area for one weapon, testing each screen part for null before touching it.
 * Apply writes what belongs to the weapon it is given, then calls ShowAction, which reads
 * shop.shownAction and shop.curItem instead, so both must be up to date before either call.
 * ShowVideoTimer stands apart and swaps the two halves of the watch-video button.
 */
#include "progression/ShopDetailLook.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "progression/ShopManager.h"

namespace thunk {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Open images up to the class, closed ones above it; None leaves the bar as it is.
void ShowBar(const std::array<engine::Ref<engine::UiImage>, 5>& bar, int level) {
  if (level < 0 || level > 2) return;
  // Slots 3 and 4 are the closed images for levels 1 and 2, so level 1 gives true, true, false,
  // false, true.
  const bool shown[5] = {true, level >= 1, level >= 2, level < 1, level < 2};
  for (size_t i = 0; i < bar.size(); ++i)
    if (bar[i]) bar[i]->GetGameObject().SetActive(shown[i]);
}

}  // namespace

void ShopDetailLook::ShowAction(ShopManager& shop) {
  ShopScreenParts& parts = shop.screen;
  const ShopAction action = shop.shownAction;
  // One value is compared in each call, so showing one button also hides the others.
  Show(parts.playButton, action == ShopAction::Play);
  Show(parts.lockedButton, action == ShopAction::Locked);
  Show(parts.dailyPrizeButton, action == ShopAction::DailyPrize);
  Show(parts.achievementButton, action == ShopAction::Achievement);
  Show(parts.buyButton, action == ShopAction::Buy);
  Show(parts.getCoinsButton, action == ShopAction::GetCoins);
  Show(parts.watchAdsButton, action == ShopAction::WatchAds);
  Show(parts.loadingGo, action == ShopAction::Loading);
  // The text is copied from the weapon's card, so the card's price must be written first; without
  // a card the old text stays.
  if (action == ShopAction::Buy && parts.buyText && shop.curItem && shop.curItem->priceText)
    parts.buyText->SetText(shop.curItem->priceText->GetText());
}

void ShopDetailLook::ShowVideoTimer(ShopManager& shop, bool timer) {
  Show(shop.screen.adsTextGo, !timer);
  Show(shop.screen.adsTimerGo, timer);
}

void ShopDetailLook::Apply(ShopManager& shop, const ShopItem& item) {
  ShopScreenParts& parts = shop.screen;
  if (parts.weaponName) parts.weaponName->SetText(item.name);
  if (parts.logo) {
    parts.logo->SetSprite(item.logo);
    // Hiding the image when the sprite is null keeps an empty logo off the screen.
    parts.logo->GetGameObject().SetActive(item.logo != nullptr);
  }
  Show(parts.siteButton, !item.site.empty());
  ShowBar(parts.weightBar, static_cast<int>(item.weight));
  ShowBar(parts.ratioBar, static_cast<int>(item.coinsRatio));
  ShowAction(shop);
}

}  // namespace thunk
