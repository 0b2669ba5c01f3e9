#pragma once
// Runs the resumable tasks of a world. Steady frames allocate nothing: records are reused
// and the run order is kept in a vector that is compacted, not rebuilt.
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

class Component;

class TaskScheduler {
 public:
  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The scheduler of the world being stepped (the last one created when none is).
  static TaskScheduler* Current();
  void MakeCurrent();

  // Runs the task at once up to its first wait; owner may be null.
  TaskHandle Start(Task task, const Component* owner);
  void Stop(TaskHandle handle);
  bool IsRunning(TaskHandle handle) const;
  void StopAllOf(const Component* owner);
  void StopAll();
  int RunningCount() const { return running_; }

  // Called by the world once per frame before the phases run.
  void SetFrame(uint64_t frame, double time, double unscaledTime) {
    frame_ = frame;
    time_ = time;
    unscaledTime_ = unscaledTime;
  }
  void ResumeFrame();       // after the frame's updates
  void ResumeEndOfFrame();  // after rendering

  uint64_t Frame() const { return frame_; }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }

  void SuspendCurrent(std::coroutine_handle<> leaf, TaskWait* wait);

 private:
  struct Record {
    Task::Handle root;
    std::coroutine_handle<> leaf;
    TaskWait* wait = nullptr;
    const Component* owner = nullptr;
    uint32_t generation = 0;
    bool active = false;
    bool resuming = false;
    bool stopRequested = false;
  };

  void Resume(uint32_t slot);
  void Finish(uint32_t slot);
  void ResumePhase(bool endOfFrame);
  void Compact();

  std::vector<Record> records_;
  std::vector<uint32_t> freeSlots_;
  struct Entry {
    uint32_t slot;
    uint32_t generation;
  };
  std::vector<Entry> order_;  // started tasks in start order
  int running_ = 0;
  int current_ = -1;
  uint64_t frame_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
};

}  // namespace engine
