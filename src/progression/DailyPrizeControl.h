#pragma once
// The daily prize calendar.
#include "engine/scene/Component.h"

namespace thunk {

class DailyPrizeControl : public engine::Component {
 public:
};

}  // namespace thunk
