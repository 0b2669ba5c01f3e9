/*
 * Stands in for the shop by noting the requests only: the overrides do not call the base, so a
 * grant or lock asked for here changes no weapon's state through them.
 */
#pragma once
// The weapon shop of tests: counts each grant, lock and load it was asked for.
#include "progression/ShopManager.h"

namespace test {

class RecordingShopManager : public thunk::ShopManager {
 public:
  void RecalcAvailable(int coins) override {
    lastRecalcCoins = coins;
    ++recalcs;
  }
  void GetPremiumWeapons() override { ++premiumGrants; }
  void LockPremiumWeapons() override { ++premiumLocks; }
  void GetProfessionalClubWeapons() override { ++clubGrants; }
  void LockProfessionalClubWeapons() override { ++clubLocks; }
  void GetVideoCostWeapons() override { ++videoCostGrants; }
  // A load raises exactly one of the two counters; LoadShopData(true) leaves loads unchanged, so
  // the total is loads + forcedLoads.
  void LoadShopData(bool force) override { force ? ++forcedLoads : ++loads; }
  void UpdateAvailableIndex() override { ++availableIndexUpdates; }

  int lastRecalcCoins = 0;
  int recalcs = 0;
  int premiumGrants = 0;
  int premiumLocks = 0;
  int clubGrants = 0;
  int clubLocks = 0;
  int videoCostGrants = 0;
  int loads = 0;
  int forcedLoads = 0;
  int availableIndexUpdates = 0;
};

}  // namespace test
