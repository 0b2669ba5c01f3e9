/*
 * Counts down to the saved reset date on the window's texts and asks for new quests once it is
 * reached. Awake keeps a pointer into the collector's save data, and SecondsLeft reads the date
 * through it for both Init and Loop. Init runs on every enable and stops the former loop before
 * starting another, so countdowns do not pile up.
 */
#include "progression/DailyQuestsTimer.h"

#include <algorithm>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void DailyQuestsTimer::Awake() {
  GameManager* manager = ServiceProvider::GameManager();
  if (manager && manager->pdCollector) dailyQuestsSaveData_ = &manager->pdCollector->dailyQuestsSaveData;
}

// Whole seconds cut toward zero, so half a second left already reads 0 and counts as run out.
// Without save data the result is 0 too.
long long DailyQuestsTimer::SecondsLeft() const {
  if (!dailyQuestsSaveData_) return 0;
  engine::DateTime now = engine::Clock::Main().LocalNow();
  const long long ticks = dailyQuestsSaveData_->updateDate.ToDateTime().ticks - now.ticks;
  return ticks / engine::DateTime::TicksPerSecond;
}

void DailyQuestsTimer::Init() {
  if (SecondsLeft() <= 0)
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->SetQuests();
  StopTask(loop_);
  loop_ = StartTask(Loop());
}

std::string DailyQuestsTimer::CheckZero(int value) {
  return value > 9 ? std::to_string(value) : "0" + std::to_string(std::max(value, 0));
}

// For example, 3725 gives "01:02:05". Hours stop at 999, which also keeps the cast to int in
// range.
std::string DailyQuestsTimer::Format(long long seconds) {
  seconds = std::max(seconds, 0LL);
  return CheckZero(static_cast<int>(std::min(seconds / 3600, 999LL))) + ":" + CheckZero(static_cast<int>(seconds / 60 % 60)) +
         ":" + CheckZero(static_cast<int>(seconds % 60));
}

engine::Task DailyQuestsTimer::Loop() {
  for (;;) {
    long long left = SecondsLeft();
    if (left <= 0) {
      // The day ran out: draw the next one and count down to its reset.
      if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->SetQuests();
      left = SecondsLeft();
    }
    const std::string text = Format(left);
    for (engine::Text* t : cardTexts)
      if (t && t->GetGameObject().ActiveInHierarchy() && t->GetText() != text) t->SetText(text);
    co_await engine::WaitForSeconds(1);
  }
}

}  // namespace thunk
