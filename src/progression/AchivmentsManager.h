#pragma once
// The achievement screen and its rewards.
#include "engine/object/Component.h"

namespace thunk {

class AchivmentsManager : public engine::Component {
 public:
  // Takes the achievement states from the records.
  void LoadAchivmentsData() { ++loads; }

  int loads = 0;
};

}  // namespace thunk
