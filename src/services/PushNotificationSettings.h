/*
 * Plain data describing a list of notifications, each with its texts, a time and a repeat rule,
 * read by index or through the public vector.
 */
#pragma once
// A settings record for scheduled notifications; no component holds one.
#include <cstdint>
#include <string>
#include <vector>

namespace thunk {

class PushNotificationSettings {
 public:
  enum class TimeType { Interval = 0, AtTime = 1 };
  enum class RepeatType { None = 0, Day = 1, Week = 2, Month = 3 };
  struct Notification {
    std::vector<std::string> texts;
    TimeType timeType = TimeType::Interval;
    int32_t hours = 0;
    int32_t minutes = 0;
    RepeatType repeatInterval = RepeatType::None;
  };

  // The index is checked: one equal to Length() or above throws std::out_of_range instead of
  // reading past the end.
  const Notification& operator[](size_t index) const { return m_notifications.at(index); }
  size_t Length() const { return m_notifications.size(); }

  std::vector<Notification> m_notifications;
};

}  // namespace thunk
