#pragma once
// The weapon shop: catalogue state, purchases, grants and prize picks. Until the catalogue
// is in, the grant and lock operations only count their calls.
#include "engine/object/Component.h"

namespace thunk {

class ShopManager : public engine::Component {
 public:
  // Re-marks the weapons the balance affords.
  void RecalcAvailable(int coins) { lastRecalcCoins = coins; ++recalcs; }
  void GetPremiumWeapons() { ++premiumGrants; }
  void LockPremiumWeapons() { ++premiumLocks; }
  void GetProfessionalClubWeapons() { ++clubGrants; }
  void LockProfessionalClubWeapons() { ++clubLocks; }
  void GetVideoCostWeapons() { ++videoCostGrants; }
  // Takes the catalogue state from the records; force also on a cloud restore.
  void LoadShopData(bool force) { force ? ++forcedLoads : ++loads; }
  // Rebuilds the owned lists from the catalogue states.
  void UpdateAvailableIndex() { ++availableIndexUpdates; }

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

}  // namespace thunk
