#pragma once
// The daily prize calendar.
#include "engine/object/Component.h"

namespace thunk {

class DailyPrizeControl : public engine::Component {
 public:
};

}  // namespace thunk
