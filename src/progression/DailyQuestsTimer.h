#pragma once
// The countdown to the next quest day on the window's texts: "hh:mm:ss" with the total hours
// (a day drawn at 00:30 reads "29:30:00"), each part at least 0. When the reset time has
// passed it draws the new day and starts again.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Text;
}

namespace thunk {

struct DailyQuestsSaveData;

class DailyQuestsTimer : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { Init(); }

  void Init();
  static std::string CheckZero(int value);
  // The text for this many seconds left.
  static std::string Format(long long seconds);

  std::vector<engine::Text*> cardTexts;

 private:
  engine::Task Loop();
  long long SecondsLeft() const;

  DailyQuestsSaveData* dailyQuestsSaveData_ = nullptr;
  engine::TaskHandle loop_;
};

}  // namespace thunk
