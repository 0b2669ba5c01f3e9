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

  // Whether the weapon at this catalogue index is one of the axes.
  static bool IsAxeWeapon(int index) {
    constexpr int kAxes[] = {10, 26, 27, 29, 50, 65, 66, 93, 115};
    for (int axe : kAxes)
      if (axe == index) return true;
    return false;
  }
};

}  // namespace thunk
