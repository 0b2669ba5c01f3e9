// Weapon shop: the selection step, the detail area, buying with coins and with videos.
#include <charconv>
#include <string>

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "platform/Platform.h"
#include "play/ParticlesManager.h"
#include "progression/ShopCard.h"
#include "progression/ShopCardLook.h"
#include "progression/ShopDetailLook.h"
#include "progression/ShopManager.h"
#include "progression/ShopSale.h"
#include "progression/WeaponPreview3D.h"
#include "progression/DailyQuestsControl.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "services/AnalyticsManager.h"

namespace thunk {

// A toggle is mapped back to its weapon through the link BindCards made, so cards beyond the
// catalogue's length end in the warning.
void ShopManager::TglGroupOnChange(engine::Toggle* toggle, bool sound) {
  ShopItem* item = shopData ? shopData->GetShopItem(toggle) : nullptr;
  if (!item) {
    engine::Log::Warning("[ShopManager] TglGroupOnChange: the toggle belongs to no weapon");
    return;
  }
  ShowWeapon(*item, sound);
}

void ShopManager::ShowWeapon(int index, bool sound) {
  if (!shopData || !shopData->HasIndex(index)) {
    engine::Log::Error("[ShopManager] ShowWeapon: weapon index " + std::to_string(index) + " is outside the catalogue");
    return;
  }
  ShowWeapon(shopData->Item(index), sound);
}

// The central selection step: an owned weapon becomes Selected, while a closed one is only shown
// and the weapon in play stays as it is.
void ShopManager::ShowWeapon(ShopItem& item, bool sound) {
  // Set without notification, because the toggle's change handler leads back here through
  // TglGroupOnChange.
  if (item.toggle) item.toggle->SetIsOnWithoutNotify(true);
  if (curItem && curItem->state == ItemState::Selected && item.state == ItemState::Open)
    curItem->state = ItemState::Open;
  curItem = &item;
  if (item.state == ItemState::Open) {
    // Needed when the shown weapon was a closed one. With weapon 3 in play and closed weapon 7 on
    // view, tapping open weapon 5 skips the curItem check above; this lookup finds 3 and returns
    // it to Open, so only 5 is Selected.
    if (ShopItem* selected = shopData->GetSelected()) selected->state = ItemState::Open;
    item.state = ItemState::Selected;
  }
  if (item.state == ItemState::Selected) AnnounceWeapon(item);
  ShowDetail(item);
  // Showing a weapon counts as having seen it; the save below carries the cleared flag into the
  // records.
  item.isNew = false;
  if (sound) SoundManager::Play("guiTap");
  SaveShopData(false, false);
  if (gameManager && gameManager->firstDateModule) gameManager->firstDateModule->ShopToggleChange();
}

void ShopManager::SetPreviewKnife(int index) {
  if (!shopData || !shopData->HasIndex(index)) {
    engine::Log::Error("[ShopManager] SetPreviewKnife: weapon index " + std::to_string(index) +
                       " is outside the catalogue");
    return;
  }
  ShopItem& item = shopData->Item(index);
  ShowWeapon(item, false);
  ShopCardLook::ScrollTo(*this, item.number);
}

// Used both for the affordability test in ShowDetail and for the charge in Buy, so the two agree.
// The plain price loses any fraction: 199.9 becomes 199.
int ShopManager::BuyAmount(const ShopItem& item) const {
  return item.isNowSale ? ShopSale::SalePrice(item.price, saleRatio) : static_cast<int>(item.price);
}

// The order of the tests sets the priority: ownership first, then the lock, then the gift and
// achievement types, and the price type last. A locked daily gift thus shows as Locked, and a coin
// price on an achievement weapon is not offered.
void ShopManager::ShowDetail(ShopItem& item) {
  const int coins = Coins();
  if (!item.IsClosed()) {
    shownAction = ShopAction::Play;
    shownLook = ItemState::Open;
  } else if (item.locked) {
    shownAction = ShopAction::Locked;
    shownLook = ItemState::Closed;
  } else if (item.itemType == ItemType::DailyGift) {
    shownAction = ShopAction::DailyPrize;
    shownLook = ItemState::Closed;
  } else if (item.itemType == ItemType::Achievement) {
    shownAction = ShopAction::Achievement;
    shownLook = ItemState::Closed;
  } else if (item.priceType == PriceType::InGame) {
    // An amount equal to the balance is affordable, matching the refusal test in Buy.
    const bool affordable = BuyAmount(item) <= coins;
    shownAction = affordable ? ShopAction::Buy : ShopAction::GetCoins;
    shownLook = affordable ? ItemState::Open : ItemState::Closed;
  } else if (item.priceType == PriceType::Ads) {
    const bool ready = gameManager && gameManager->adsModule && gameManager->adsModule->IsRewardedVideoLoaded();
    shownAction = ready ? ShopAction::WatchAds : ShopAction::Loading;
    shownLook = ItemState::Open;
  } else {
    shownAction = ShopAction::None;
    shownLook = ItemState::Open;
  }
  ShopDetailLook::Apply(*this, item);
  if (WeaponPreview3D* preview = WeaponPreview3D::Instance()) preview->SetWeapon(item.number - 1, shownLook, item.state);
}

void ShopManager::BuyButton() {
  if (!curItem) {
    engine::Log::Warning("[ShopManager] BuyButton: no weapon shown");
    return;
  }
  Buy(*curItem, BuyRoad::Coins);
}

// Shared end of the coin, video and grant roads. Only the coin road checks the weapon and spends;
// the others rely on their callers having settled that the weapon may be opened.
void ShopManager::Buy(ShopItem& item, BuyRoad road) {
  if (road == BuyRoad::Coins) {
    // Taken before isNowSale is cleared below, since afterwards BuyAmount would return the full
    // price.
    const int amount = BuyAmount(item);
    std::string refused;
    if (!item.IsClosed())
      refused = "is not closed";
    else if (item.locked)
      refused = "is locked";
    else if (item.priceType != PriceType::InGame)
      refused = "is not sold for coins";
    else if (amount <= 0)
      refused = "has no coin price";
    else if (amount > Coins())
      refused = "costs " + std::to_string(amount) + " with a balance of " + std::to_string(Coins());
    if (!refused.empty()) {
      engine::Log::Warning("[ShopManager] BuyButton refused: " + item.name + " " + refused);
      return;
    }
    item.isNowSale = false;
    // The checks above make gameManager non-null here: without it Coins() is 0, and any positive
    // amount is refused.
    gameManager->SpendMoney(amount);
  } else {
    item.isNowSale = false;
  }

  // Keeps one weapon Selected at a time. The comparison covers a granted weapon that is already
  // the one in play.
  if (ShopItem* selected = shopData->GetSelected(); selected && selected != &item) selected->state = ItemState::Open;
  item.state = ItemState::Selected;
  curItem = &item;

  if (particlesManager) {
    particlesManager->EmitCoins(buyParticles.Get());
    particlesManager->EmitCoins(buyKnifeAreaParticles.Get());
  }
  SoundManager::Play("knifeUnlock");
  // Ownership is reported before InitShop, which writes the owned count.
  CheckWeapon(item.number);

  // The new weapon is now the Selected one, so the rebuild shows it, announces it and scrolls to
  // it, and it works out minCost from the balance left after the purchase.
  InitShop(true);
  SaveShopData(true, true);
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ShopBuy();
  if (gameManager && gameManager->firstDateModule) gameManager->firstDateModule->KnifeBought();
  if (FirstDateState() > kShopOpenState && gameManager) {
    gameManager->SetUpMode(GameMode::Meditation);
  }
  // basePrice is the catalogue price kept at load; a video weapon's own price has been counted
  // down to 0 by now.
  if (AnalyticsManager* attribution = AnalyticsManager::Instance())
    attribution->TrackKnifeOpenAttribution(item.name, item.priceType == PriceType::Ads, item.basePrice, item.currency);
  engine::Log::Info("[ShopManager] weapon " + std::to_string(item.number - 1) + " " + item.name + " opened");
}

void ShopManager::WatchAdsButton() {
  if (!curItem || !curItem->IsClosed() || curItem->locked || curItem->priceType != PriceType::Ads) {
    engine::Log::Warning("[ShopManager] WatchAdsButton: the shown weapon is no closed video weapon");
    return;
  }
  if (!gameManager || !gameManager->adsModule) return;
  AdsModule& ads = *gameManager->adsModule;
  // With the allowance used up no video starts and videoItem_ stays untouched; the player gets the
  // timer instead.
  if (!ads.CheckVideoLimit()) {
    videoCoolDown = true;
    if (guiManager) guiManager->SetWatchingVideoCD();
    ShopDetailLook::ShowVideoTimer(*this, true);
    return;
  }
  SoundManager::Play("guiTap");
  // Remembered before the video starts, because the reward arrives by callback and curItem may
  // have changed by then.
  videoItem_ = curItem;
  ads.ShowLimitedRewardedVideo([this] { GetPriceReward(); }, "WeaponsVideo");
}

void ShopManager::GetPriceReward() {
  // The video counts for the weapon it was started for, even when another was tapped since.
  ShopItem* item = videoItem_ ? videoItem_ : curItem;
  videoItem_ = nullptr;
  // Checked again because the weapon may have been opened or locked while the video ran.
  if (!item || item->priceType != PriceType::Ads || !item->IsClosed() || item->locked) return;
  // For a video weapon the price is the number of videos left. At 3, the first two rewards leave 2
  // and 1 and are saved; the third reaches 0 and opens the weapon through Buy.
  item->price -= 1;
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) {
    analytics->WeaponAdsEvent(item->name);
    analytics->RewardedVideoWeaponsTarget();
  }
  if (item->price <= 0) {
    Buy(*item, BuyRoad::Video);
  } else {
    // A weapon without a bound card has no price text; its count is still saved below.
    if (item->priceText) {
      ShopCardLook::WritePlainPrice(*item);
      ShopCardLook::Apply(*this, *item, Coins());
    }
    // An intermediate step is stored locally only; the cloud save comes with the opening in Buy.
    SaveShopData(true, false);
  }
}

// Switches between WatchAds and Loading as video availability changes, redrawing just the action.
// It is ignored unless a closed, unlocked video weapon is on view.
void ShopManager::SetWatchAdsButtonActive(bool available) {
  if (!curItem || curItem->priceType != PriceType::Ads || !curItem->IsClosed() || curItem->locked) return;
  shownAction = available ? ShopAction::WatchAds : ShopAction::Loading;
  ShopDetailLook::ShowAction(*this);
}

void ShopManager::VisitWeaponSite() {
  if (!curItem || curItem->site.empty()) return;
  // Set before the browser opens, so it already holds if the page takes focus away from the game.
  if (gameManager) gameManager->LockPause = true;
  platform::Platform::Of(GetWorld()).Browser().OpenUrl(curItem->site);
}

namespace {

// Returns null when the card has no child of that name or the child lacks the component, so a card
// may leave out optional parts.
template <class T>
T* Part(engine::GameObject& card, std::string_view name) {
  engine::Transform* child = card.GetTransform().Find(name);
  return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void ShopManager::BindCards() {
  if (!shopData) return;
  // One cursor runs across all groups, so cards pair with weapons purely by order: with 9 cards in
  // the first group, the second group starts at catalogue index 9. Reordering cards in the scene
  // changes which weapon they show.
  int cursor = 0, cards = 0;
  for (const engine::Ref<engine::GameObject>& group : screen.groups) {
    if (!group) continue;
    for (engine::Transform* child : group->GetTransform().Children()) {
      ++cards;
      // Surplus cards are still counted, so the warning at the end reports the real total.
      if (cursor >= shopData->Length()) continue;
      ShopItem& item = shopData->Item(cursor++);
      engine::GameObject& card = child->GetGameObject();
      item.stateImage = Part<engine::UiImage>(card, "Background");
      if (item.stateImage) item.imageClosed = item.stateImage->GetSprite();
      if (auto* picture = card.GetComponent<ShopCard>(); picture && picture->opened) item.imageOpened = picture->opened;
      item.toggle = card.GetComponent<engine::Toggle>();
      item.frameImage = card.GetComponent<engine::UiImage>();
      if (auto* picture = card.GetComponent<ShopCard>(); picture && item.toggle) picture->Bind(*this, *item.toggle);
      item.priceText = Part<engine::Text>(card, "Price");
      if (item.priceText && item.priceType == PriceType::Grant)
        ShopCardLook::WritePrizeOnly(item);
      else if (item.priceText)
        ShopCardLook::WritePlainPrice(item);
      item.isNewImage = Part<engine::UiImage>(card, "New");
      item.isVideoCostImage = Part<engine::UiImage>(card, "Video");
      item.saleImage = Part<engine::UiImage>(card, "Sale");
      item.isGrantImage = Part<engine::UiImage>(card, "Grant");
      item.lockedImage = Part<engine::UiImage>(card, "Locked");
      item.numberText = Part<engine::Text>(card, "Number");
      int number = 0;
      if (item.numberText) {
        const std::string& text = item.numberText->GetText();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number printed on the card replaces the catalogue's. Text that doesn't start with
        // digits, a value too large for int, or one that is 0 or less leaves item.number as it
        // was.
        if (ec == std::errc() && number > 0) item.number = number;
      }
    }
  }
  // No cards at all is the headless case and gives no warning.
  if (cards > 0 && cards != shopData->Length())
    engine::Log::Warning("[ShopManager] the Weapons screen has " + std::to_string(cards) + " cards for " +
                         std::to_string(shopData->Length()) + " weapons");
}

}  // namespace thunk
