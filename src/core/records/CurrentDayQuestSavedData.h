#pragma once
// One stored quest of the quest day: its id and its progress.

namespace thunk {

struct CurrentDayQuestSavedData {
  int id = 0;
  int progress = 0;
  bool completed = false;
  bool rewarded = false;

  CurrentDayQuestSavedData() = default;
  CurrentDayQuestSavedData(int id_, int progress_, bool completed_, bool rewarded_)
      : id(id_), progress(progress_), completed(completed_), rewarded(rewarded_) {}

  bool operator==(const CurrentDayQuestSavedData&) const = default;

  template <class Self, class F>
  static void Fields(Self& s, F&& field) {
    field("id", s.id);
    field("progress", s.progress);
    field("completed", s.completed);
    field("rewarded", s.rewarded);
  }
};

}  // namespace thunk
