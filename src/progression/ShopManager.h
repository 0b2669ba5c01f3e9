#pragma once
// The weapon shop: owns the catalogue and the shop's part of the records, rebuilds the
// Weapons screen's list, selects the weapon in play, unlocks weapons with coins or rewarded
// videos, runs the daily sale and marks the weapons button once a new weapon is affordable.
// The grants, locks and prize picks (ShopGrants) work on the same state.
//
// Sources: ShopManager.cpp (start, load, save, list rebuild, grants),
// ShopManagerBuy.cpp (selection, detail area, buying, videos).
// The operations the game manager and the tests' recording shop override stay virtual.
#include <optional>
#include <string>

#include "core/records/PlayerData.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "progression/ShopGrants.h"
#include "progression/ShopItems.h"
#include "progression/ShopScreenParts.h"
#include "screens/FirstDateGates.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
class Toggle;
class UiImage;
}  // namespace engine

namespace thunk {

class AutoScroller;
class GameManager;
class GuiManager;
class ParticlesManager;

// The detail area's action for the shown weapon.
enum class ShopAction { None, Play, Locked, DailyPrize, Achievement, Buy, GetCoins, WatchAds, Loading };

class ShopManager : public engine::Component, public ShopGrantsOwner {
 public:
  // The sale is redrawn after this long (UTC).
  static constexpr double kSaleSpanSeconds = 24 * 3600.0;
  // Grants and lists rebuilt from the screen act only above this onboarding state.
  static constexpr int kShopOpenState = first_date_gates::kGameOpenAbove;
  // minCost before a rebuild: 2^31.
  static constexpr float kNoMinCost = 2147483648.0f;

  void Awake() override;
  void Start() override;

  // --- load and save --------------------------------------------------------------------
  // Loads the catalogue (again when forced) and takes the saved state from the records. A
  // refused catalogue leaves the shop without weapons and the records untouched.
  virtual void LoadShopData(bool force);
  void SaveShopData(bool savePlayerData, bool saveInCloud) override;
  bool ShopDataLoaded() const { return shopDataLoaded; }

  // --- the list and the selection --------------------------------------------------------
  // Rebuilds the list: the daily sale, the owned count, each weapon's look; selects index 0
  // when nothing is Selected. With isOnSelected the Selected weapon is announced and shown.
  void InitShop(bool isOnSelected);
  // Rebuilds only while the Weapons screen shows and the onboarding is past the shop.
  void NeedInitShop(bool isOnSelected) override;
  // The card toggle's change: the selection step for that weapon.
  void TglGroupOnChange(engine::Toggle* toggle, bool sound);
  // The selection step without the screen: the weapon becomes the shown one and, when
  // owned, the one in play. Refuses an index outside the catalogue.
  void ShowWeapon(int index, bool sound = false);
  void ShowWeapon(ShopItem& item, bool sound);
  // Shows a weapon (the in-play offer) and scrolls to its page.
  void SetPreviewKnife(int index);

  // --- unlocking ---------------------------------------------------------------------------
  // Buys the shown weapon with coins. Checked again at each press: a second press, a weapon
  // no longer Closed, a locked or non-coin weapon, or a balance short of the price does
  // nothing (logged).
  void BuyButton();
  void WatchAdsButton();
  // The reward of a video started by WatchAdsButton.
  void GetPriceReward();
  void SetWatchAdsButtonActive(bool available);
  void VisitWeaponSite();
  virtual void RecalcAvailable(int coins);
  void WeaponsShopButtonNotify();

  // --- grants (ShopGrants) ---------------------------------------------------------------
  ShopGrants Grants();
  // The grants once a catalogue is loaded; none (logged) without one.
  std::optional<ShopGrants> ReadyGrants(const char* operation);
  bool GetWeapon(int index, bool setSelected, bool isNew);
  void SetNew(int index);
  bool Exists(int index);
  void UnlockFirstDateKnife(bool fullUnlock);
  void GetWeaponsPack(std::span<const int> indexes);
  void GetAllWeapons();
  void GetDailyPrizePack();
  void GetAchievementPack();
  void LockDailyPrizePack();
  void LockAllWeapons();
  virtual void GetVideoCostWeapons();
  void GetGrantWeapons();
  virtual void GetProfessionalClubWeapons();
  virtual void LockProfessionalClubWeapons();
  virtual void GetPremiumWeapons();
  virtual void LockPremiumWeapons();
  static bool IsPremiumWeapon(int index) { return ShopGrants::IsPremiumWeapon(index); }
  // Whether the weapon at this catalogue index is one of the axes.
  static bool IsAxeWeapon(int index) { return ShopGrants::IsAxeWeapon(index); }
  // The single-weapon grant by grant id; id 12 ("none") and unknown ids grant nothing.
  void GrantWeapon(int id);
  // Rebuilds the owned lists from the catalogue states.
  virtual void UpdateAvailableIndex();
  int AllWeaponsCount() const { return shopData ? shopData->Length() : 0; }
  int OwnedCount() const;
  bool IsAvailableRewardWeapons();
  bool IsAvailableAnyRewardWeapons();
  int TakeFightRewardIndex();
  int TakeBoomRewardIndex();
  std::vector<ShopItem*> GetAllClosedVideoCostWeapons();

  // --- ShopGrantsOwner ---------------------------------------------------------------------
  int FirstDateState() const override;
  void CheckWeapon(int number) override;
  void AnnounceWeapon(const ShopItem& item) override;

  // --- state ----------------------------------------------------------------------------
  std::optional<ShopItems> shopData;
  ShopItem* curItem = nullptr;
  float minCost = kNoMinCost;
  bool shopDataLoaded = false;
  // What the detail area offers for curItem, and the preview's look of it.
  ShopAction shownAction = ShopAction::None;
  ItemState shownLook = ItemState::Open;
  // The weapons button carries the affordability mark.
  bool weaponsButtonMarked = false;
  // The video allowance was used up: the watch-video button shows its timer.
  bool videoCoolDown = false;

  // --- set in the scene -----------------------------------------------------------------
  float saleRatio = 0.3f;
  engine::Ref<AutoScroller> autoScroller;
  engine::Ref<engine::ParticleSystem> buyParticles;
  engine::Ref<engine::ParticleSystem> buyKnifeAreaParticles;
  engine::Ref<engine::GameObject> giftGo;
  engine::Ref<engine::Text> weaponsCount;
  ShopScreenParts screen;

  // Taken from the registry at creation.
  engine::Ref<GameManager> gameManager;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<ParticlesManager> particlesManager;

 private:
  // What the press may buy: coins at their price, or nothing spent on a zero-price road.
  enum class BuyRoad { Coins, Video, Grant };
  void Buy(ShopItem& item, BuyRoad road);
  // The amount the coin buy spends for a weapon.
  int BuyAmount(const ShopItem& item) const;
  void ShowDetail(ShopItem& item);
  // Binds each weapon to its card on the Weapons screen's pages (none headless).
  void BindCards();
  PlayerData* Data() const;
  int Coins() const;
  bool WeaponsScreenShown() const;
  engine::Task MarkWeaponsButton();
  engine::Task CheckSavedAchievements();

  engine::TaskHandle markTask_;
  // The weapon a running rewarded video was started for.
  ShopItem* videoItem_ = nullptr;
};

}  // namespace thunk
