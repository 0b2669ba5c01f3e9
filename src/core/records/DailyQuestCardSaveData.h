#pragma once
// One stored card of the daily-quests window: whether its quest was rerolled this quest day.

namespace thunk {

struct DailyQuestCardSaveData {
  bool skipped = false;

  DailyQuestCardSaveData() = default;
  explicit DailyQuestCardSaveData(bool skipped_) : skipped(skipped_) {}

  bool operator==(const DailyQuestCardSaveData&) const = default;

  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("skipped", s.skipped);
  }
};

}  // namespace thunk
