#pragma once
// The daily prize calendar.
#include "engine/object/Component.h"

namespace thunk {

class DailyPrizeControl : public engine::Component {
 public:
  // Moves the calendar on when its day was missed. Nothing to check until the calendar is in.
  virtual void CheckTime() {}
  // Fills the calendar for a day; with canTake the day's prize can be taken.
  virtual void Init(int /*day*/, bool /*canTake*/) {}
};

}  // namespace thunk
