/*
 * Maps a weapon's state, price type, lock and sale onto the widgets of its card. Apply works in
 * layers: the state sets the picture and the price's visibility, then come the frame and badges,
 * and last the colours and text for an affordable or discounted price, which override earlier
 * ones, so the order matters. It also changes the item, since a closed weapon loses its new mark
 * and its toggle is switched off. The other functions write single texts or scroll the list.
 */
#include "progression/ShopCardLook.h"

#include <charconv>

#include "core/LocalizationManager.h"
#include "core/UILocalizationField.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "progression/AutoScroller.h"
#include "progression/ShopManager.h"
#include "progression/ShopSale.h"
#include "progression/ShopSets.h"

namespace thunk {
namespace {

constexpr const char* kPrizeOnlyKey = "ws_prize";

void Show(const engine::Ref<engine::UiImage>& image, bool shown) {
  if (image) image->GetGameObject().SetActive(shown);
}
void ShowText(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->GetGameObject().SetActive(shown);
}
void Tint(const engine::Ref<engine::Text>& text, engine::Color color) {
  if (text) text->SetColor(color);
}

// Two spaces after a video count leave room for the "Video" mark.
void Widen(engine::Text& text) {
  std::string trimmed = text.GetText();
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(trimmed.begin());
  // Trimming first keeps repeated calls from piling up spaces: "12" becomes "12" plus two spaces
  // each time. A single character such as "5" gets none.
  if (trimmed.size() > 1) trimmed += "  ";
  text.SetText(trimmed);
}

}  // namespace

std::string ShopCardLook::FormatPrice(float price) {
  char buffer[32];
  // Gives the shortest text that reads back as the same float, whatever the locale, so 1500 has no
  // decimal part.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, price);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The shop's shopData must be set before this is called; coins is the balance that prices are
// compared with.
void ShopCardLook::Apply(ShopManager& shop, ShopItem& item, int coins) {
  const ShopItems& items = *shop.shopData;
  if (item.toggle) item.toggle->SetInteractable(true);
  switch (item.state) {
    case ItemState::Selected:
    case ItemState::Open:
      if (item.stateImage) {
        item.stateImage->SetSprite(item.imageOpened);
        item.stateImage->SetColor(items.bgOpenColor);
      }
      ShowText(item.priceText, false);
      Show(item.isVideoCostImage, false);
      Show(item.isGrantImage, false);
      break;
    case ItemState::Closed:
      if (item.stateImage) {
        item.stateImage->SetSprite(item.imageClosed);
        item.stateImage->SetColor(items.bgCloseColor);
      }
      // Cleared before the badge is drawn below, so a closed weapon does not show as new.
      item.isNew = false;
      // Switched off silently, so a repaint does not reach the toggle's listeners as if the player
      // had tapped.
      if (item.toggle) item.toggle->SetIsOnWithoutNotify(false);
      switch (item.priceType) {
        case PriceType::InGame:
          // This only shows the text: a locked weapon, or one that is not for sale, keeps whatever
          // visibility its price had.
          if (!item.locked && item.itemType == ItemType::Selling) ShowText(item.priceText, true);
          Tint(item.priceText, items.nonAvailableColor);
          break;
        case PriceType::Ads:
          ShowText(item.priceText, true);
          Tint(item.priceText, items.availableColorAds);
          Show(item.isVideoCostImage, true);
          if (item.priceText) Widen(*item.priceText);
          break;
        case PriceType::Grant:
          ShowText(item.priceText, true);
          Tint(item.priceText, items.availableColorGrant);
          Show(item.isGrantImage, true);
          break;
      }
      break;
  }
  if (item.frameImage)
    item.frameImage->SetColor(item.state == ItemState::Selected ? shop.screen.frameSelected
                              : item.state == ItemState::Open   ? shop.screen.frameOpen
                                                                : shop.screen.frameClosed);
  Show(item.isNewImage, item.isNew);
  Show(item.lockedImage, item.locked && item.IsClosed());
  // The onboarding gift carries the gift marker in place of a price.
  if (item.number == shop_sets::kFirstDateKnife + 1 && item.IsClosed()) {
    Show(item.saleImage, false);
    if (item.priceText) {
      // The key goes along with the text, so a language change has nothing to write back.
      if (auto* field = item.priceText->GetGameObject().GetComponent<UILocalizationField>()) field->stringID.clear(), field->value.clear();
      item.priceText->SetText("");
    }
    if (shop.giftGo) shop.giftGo->SetActive(true);
    // Leaves before the sale step, which could write a price into the text just emptied.
    return;
  }
  // Video and grant cards are finished here; their colours were set in the switch.
  if (item.priceType != PriceType::InGame) return;
  // Reaching the price exactly is enough: 500 coins light up a price of 500. The sale colour,
  // applied next, wins over this one.
  if (item.price <= static_cast<float>(coins)) Tint(item.priceText, items.availableColor);
  if (item.isNowSale) {
    Tint(item.priceText, items.saleColor);
    if (item.priceText) item.priceText->SetText(std::to_string(ShopSale::SalePrice(item.price, shop.saleRatio)));
    Show(item.saleImage, true);
  } else {
    // Only the badge goes here and the text is left alone; WritePlainPrice is what writes the
    // undiscounted price.
    Show(item.saleImage, false);
  }
}

void ShopCardLook::WritePlainPrice(ShopItem& item) {
  if (item.priceText) item.priceText->SetText(FormatPrice(item.price));
}

void ShopCardLook::WritePrizeOnly(ShopItem& item) {
  engine::Text* text = item.priceText.Get();
  if (!text) return;
  auto* field = text->GetGameObject().GetComponent<UILocalizationField>();
  // The field is added on first use and found again on later calls, so a card does not collect
  // several.
  if (!field) {
    field = text->GetGameObject().AddComponent<UILocalizationField>();
    field->mText = text;
  }
  field->stringID = kPrizeOnlyKey;
  text->SetText(LocalizationManager::GetTextByKey(kPrizeOnlyKey));
}

void ShopCardLook::WriteOwnedCount(ShopManager& shop) {
  if (shop.weaponsCount)
    shop.weaponsCount->SetText(std::to_string(shop.OwnedCount()) + "/" + std::to_string(shop.AllWeaponsCount()));
}

void ShopCardLook::ScrollTo(ShopManager& shop, int number) {
  if (AutoScroller* scroller = shop.autoScroller.Get()) scroller->SetScrolState(number);
}

}  // namespace thunk
