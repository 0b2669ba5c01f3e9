#pragma once
// The achievement screen and its rewards.
#include <optional>

#include "engine/object/Component.h"

namespace thunk {

class AchivmentsManager : public engine::Component {
 public:
  // Takes the achievement states from the records; nothing to take until the table is in.
  virtual void LoadAchivmentsData() {}
  // Fills the achievements screen; with resetPage from its top.
  virtual void InitAchivments(bool /*resetPage*/) {}
  // The counter an achievement unlocks at; none while the list is not loaded or lacks it.
  virtual std::optional<int> Target(int /*index*/) const { return std::nullopt; }
  // Unlocks an achievement that is still closed; later calls do nothing.
  virtual void NewAchivment(int /*index*/, bool /*showNotification*/) {}
};

}  // namespace thunk
