#pragma once
// The weapon shop: catalogue state, purchases, grants and prize picks. Until the catalogue
// is in, the grant and lock operations do nothing; they are virtual so the real shop (and
// the tests' recording shop) can take their place.
#include "engine/object/Component.h"

namespace thunk {

class ShopManager : public engine::Component {
 public:
  // Re-marks the weapons the balance affords.
  virtual void RecalcAvailable(int /*coins*/) {}
  virtual void GetPremiumWeapons() {}
  virtual void LockPremiumWeapons() {}
  virtual void GetProfessionalClubWeapons() {}
  virtual void LockProfessionalClubWeapons() {}
  virtual void GetVideoCostWeapons() {}
  // Takes the catalogue state from the records; force also on a cloud restore.
  virtual void LoadShopData(bool /*force*/) {}
  // Rebuilds the owned lists from the catalogue states.
  virtual void UpdateAvailableIndex() {}
  // Fills the weapons screen; with resetPage from its first page.
  virtual void InitShop(bool /*resetPage*/) {}
};

}  // namespace thunk
