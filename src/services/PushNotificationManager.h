#pragma once
// Local reminders: the prize chest's and the rewarded-video limit's. A launch cancels the
// reminders an earlier run scheduled before any new one is scheduled. Each caller has its
// own id, so one reminder does not replace the other.
#include <cstdint>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class PushNotificationManager : public engine::Component {
 public:
  static constexpr int32_t kChestReminderId = 0;
  static constexpr int32_t kVideoReminderId = 1;

  void Awake() override;
  // One local notification `seconds` from now with the text, under the caller's id.
  void GachaShedule(double seconds, const std::string& text, int32_t id = kChestReminderId);
  void ClearGachaShedule();

  // The game's own name, the title of every reminder.
  std::string title = "Thunk";
};

}  // namespace thunk
