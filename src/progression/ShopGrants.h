#pragma once
// The shop's grants, locks, queries and prize picks: how the rest of the game gives weapons,
// takes membership weapons back and draws the Fight and Boom prizes. Grants never cost coins
// and keep the owned lists in step with the states: a lock takes its numbers out of both
// owned lists. Indexes outside the catalogue and unknown grant ids are refused with a log
// line.
#include <span>

#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU5.h"
#include "core/records/PlayerDataU8.h"
#include "engine/random/Random.h"
#include "progression/ShopItems.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// What the grants need of the shop that runs them.
class ShopGrantsOwner {
 public:
  virtual ~ShopGrantsOwner() = default;
  virtual int FirstDateState() const = 0;
  // Records the weapon number as owned and runs what follows from it.
  virtual void CheckWeapon(int number) = 0;
  virtual void NeedInitShop(bool isOnSelected) = 0;
  virtual void SaveShopData(bool savePlayerData, bool saveInCloud) = 0;
  // Puts the Selected weapon in play (the weapon-change event).
  virtual void AnnounceWeapon(const ShopItem& item) = 0;
};

class ShopGrants {
 public:
  // A weapon received while the onboarding state is above this is marked new.
  static constexpr int kNewMarkMinState = first_date_gates::kGameOpenAbove + 1;

  ShopGrants(ShopItems& items, PlayerData& data, PlayerDataU5& club, PlayerDataU8& premium, ShopGrantsOwner& owner)
      : items_(items), data_(data), club_(club), premium_(premium), owner_(owner) {}

  // The basic step: opens the weapon (and selects it when asked) and records it as owned.
  void GetWeapon(ShopItem& item, bool setSelected, bool isNew);
  // Index forms refuse an index outside the catalogue (logged) and answer false then.
  bool GetWeapon(int index, bool setSelected, bool isNew);
  // A prize weapon: opened, and after the onboarding selected, marked new and announced.
  void SetNew(int index);
  bool Exists(int index) const;

  // Opens the closed, unlocked weapons of the pack and takes the pack out of both
  // membership lists; keeps the Selected weapon; saves locally and to the cloud.
  void GetWeaponsPack(std::span<const int> indexes);
  // Every weapon but the onboarding gift, locked or not; clears both membership lists.
  void GetAllWeapons();
  void GetDailyPrizePack();
  void GetAchievementPack();
  void LockDailyPrizePack();
  void LockAllWeapons();
  void GetVideoCostWeapons();
  void GetGrantWeapons();
  void GetProfessionalClubWeapons();
  void LockProfessionalClubWeapons();
  void GetPremiumWeapons();
  void LockPremiumWeapons();
  static bool IsPremiumWeapon(int index);
  static bool IsAxeWeapon(int index);

  void UpdateAvailableIndex();
  bool IsAvailableRewardWeapons();
  bool IsAvailableAnyRewardWeapons();
  // A random closed coin or video weapon; -1 when there is none.
  int TakeFightRewardIndex(engine::Random& random);
  // A random closed grant-only weapon, else a closed coin or video weapon; -1 when none.
  int TakeBoomRewardIndex(engine::Random& random);

 private:
  bool CheckIndex(int index, const char* operation) const;
  void GetPriceTypeWeapons(PriceType type);
  // Closes the weapons of one membership list, except those the other still holds.
  int LockMembership(std::vector<int>& list, const std::vector<int>& other);
  // Closes a weapon; the Selected one hands the selection to index 0.
  void Close(ShopItem& item);
  int Pick(const std::vector<ShopItem*>& candidates, engine::Random& random) const;

  ShopItems& items_;
  PlayerData& data_;
  PlayerDataU5& club_;
  PlayerDataU8& premium_;
  ShopGrantsOwner& owner_;
};

}  // namespace thunk
