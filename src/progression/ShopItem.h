#pragma once
// One weapon of the shop's catalogue: what the asset says about it, the card it is bound to
// on the Weapons screen, and its state in this run.
#include <memory>
#include <string>

#include "core/types/ItemState.h"
#include "core/types/WeaponClasses.h"
#include "engine/base/Object.h"

namespace engine {
class Text;
class Toggle;
class UiImage;
struct Sprite;
}  // namespace engine

namespace thunk {

// How a weapon is unlocked: coins, a number of rewarded videos, or only through a grant.
enum class PriceType { InGame = 0, Ads = 1, Grant = 2 };
// Which road leads to a weapon: the collection, the daily prize calendar, the achievements.
enum class ItemType { Selling = 0, DailyGift = 1, Achievement = 2 };

struct ShopItem {
  // The grant id that means "no grant".
  static constexpr int kNoGrantId = 12;

  std::string name;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::UiImage> stateImage;
  // The card's own plate, tinted by state.
  engine::Ref<engine::UiImage> frameImage;
  ItemState state = ItemState::Closed;
  engine::Ref<engine::Text> priceText;
  // Coins, videos still to watch, or unused for a grant-only weapon.
  float price = 0;
  float basePrice = 0;
  std::string currency;
  PriceType priceType = PriceType::InGame;
  int grantId = kNoGrantId;
  std::string imageOpenedName;
  std::shared_ptr<engine::Sprite> imageOpened;
  std::shared_ptr<engine::Sprite> imageClosed;
  bool isNew = false;
  engine::Ref<engine::UiImage> isNewImage;
  engine::Ref<engine::UiImage> isVideoCostImage;
  engine::Ref<engine::UiImage> isGrantImage;
  engine::Ref<engine::UiImage> saleImage;
  // The card's lock mark, shown while a locked weapon is Closed.
  engine::Ref<engine::UiImage> lockedImage;
  Weight weight = Weight::L;
  CoinsRatio coinsRatio = CoinsRatio::x1;
  bool isNowSale = false;
  engine::Ref<engine::Text> numberText;
  // Index + 1 unless the card's "Number" says otherwise.
  int number = 0;
  std::string logoName;
  std::shared_ptr<engine::Sprite> logo;
  std::string site;
  bool locked = false;
  ItemType itemType = ItemType::Selling;

  bool IsClosed() const { return state == ItemState::Closed; }
  // Closed, unlocked and in the collection: what the sale and the mode prizes pick from.
  bool IsClosedSelling() const { return IsClosed() && !locked && itemType == ItemType::Selling; }
};

}  // namespace thunk
