#pragma once
// The achievement screen and its rewards.
#include "engine/object/Component.h"

namespace thunk {

class AchivmentsManager : public engine::Component {
 public:
  // Takes the achievement states from the records; nothing to take until the table is in.
  virtual void LoadAchivmentsData() {}
  // Fills the achievements screen; with resetPage from its top.
  virtual void InitAchivments(bool /*resetPage*/) {}
};

}  // namespace thunk
