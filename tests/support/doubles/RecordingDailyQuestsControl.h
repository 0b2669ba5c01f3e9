#pragma once
// The daily quests of tests: count the draws.
#include "progression/DailyQuestsControl.h"

namespace test {

class RecordingDailyQuestsControl : public thunk::DailyQuestsControl {
 public:
  void SetQuests() override { ++setQuestsCalls; }
  int setQuestsCalls = 0;
};

}  // namespace test
