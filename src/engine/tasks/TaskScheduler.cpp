/*
 * Keeps a world's coroutine tasks in reusable records and resumes them in start order, once their
 * waits are ready. Start takes over the coroutine and runs it through Resume; a wait inside it
 * calls back into SuspendCurrent, which notes where to continue and on what. ResumePhase polls
 * those waits in each phase, and Finish destroys a coroutine that has ended or been stopped. Waits
 * and handles find the scheduler through g_current, so SetFrame must run before the phases for
 * their times to be right.
 */
#include "engine/tasks/TaskScheduler.h"

#include <exception>
#include <mutex>
#include <new>

#include "engine/log/Log.h"

namespace engine {
namespace {
TaskScheduler* g_current = nullptr;
constexpr double kTimeTolerance = 1e-6;  // seconds
}  // namespace

namespace detail {
namespace {

// Free frames of one size class, linked through their first bytes.
struct FreeFrame {
  FreeFrame* next;
};

constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kFrameClasses = 64;  // frames up to 4 KiB are pooled

struct FramePool {
  std::mutex lock;
  FreeFrame* free[kFrameClasses] = {};
};

// Never destroyed: tasks of static objects may end after every static is gone.
FramePool& Frames() {
  static FramePool* pool = new FramePool;
  return *pool;
}

// Rounds up to 64-byte steps, counted from zero: 200 bytes need four steps, class 3, and 65 bytes
// fall in class 1.
std::size_t FrameClass(std::size_t size) { return (size + kFrameGranule - 1) / kFrameGranule - 1; }

}  // namespace

void* AllocateTaskFrame(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) return ::operator new(size);
  FramePool& pool = Frames();
  {
    std::lock_guard guard(pool.lock);
    if (FreeFrame* frame = pool.free[c]) {
      pool.free[c] = frame->next;
      return frame;
    }
  }
  // Allocates the full class size, not the requested one, so the frame can later serve any size of
  // its class.
  return ::operator new((c + 1) * kFrameGranule);
}

void FreeTaskFrame(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  FramePool& pool = Frames();
  std::lock_guard guard(pool.lock);
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = pool.free[c];
  pool.free[c] = f;
}

}  // namespace detail

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  // Returning the caller's handle transfers control straight to it. A root task has no caller, so
  // the no-op handle returns control to Resume, which then sees the root as done.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

// The exception ends here. The coroutine goes on to its final suspend, so a task awaiting it
// resumes as if it had ended normally.
void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Task failed: ") + e.what());
  } catch (...) {
    Log::Error("Task failed");
  }
}

// A handle names only a slot and generation, so it is looked up in whichever scheduler is current.
bool TaskHandle::IsRunning() const {
  TaskScheduler* s = TaskScheduler::Current();
  return s && s->IsRunning(*this);
}

void TaskHandle::Stop() {
  if (TaskScheduler* s = TaskScheduler::Current()) s->Stop(*this);
  generation_ = 0;
}

void detail::SuspendCurrent(std::coroutine_handle<> leaf, TaskWait* wait) {
  if (g_current) g_current->SuspendCurrent(leaf, wait);
}

uint64_t detail::CurrentFrame() { return g_current ? g_current->Frame() : 0; }

template <bool Unscaled>
void TimedWait<Unscaled>::Begin() {
  TaskScheduler* s = TaskScheduler::Current();
  start_ = !s ? 0 : Unscaled ? s->UnscaledTime() : s->Time();
  startFrame_ = detail::CurrentFrame();
}

template <bool Unscaled>
bool TimedWait<Unscaled>::Ready(const TaskScheduler& s) {
  const double now = Unscaled ? s.UnscaledTime() : s.Time();
  // The frame test makes even a zero-second wait last until a later frame. The tolerance absorbs
  // rounding in summed frame times.
  return s.Frame() > startFrame_ && now - start_ >= seconds_ - kTimeTolerance;
}

// The members are defined in this source file, so both variants must be instantiated here for
// other files to link.
template class TimedWait<false>;
template class TimedWait<true>;

void NextFrame::Begin() { startFrame_ = detail::CurrentFrame(); }
bool NextFrame::Ready(const TaskScheduler& s) { return s.Frame() > startFrame_; }

TaskScheduler::TaskScheduler() { g_current = this; }

TaskScheduler::~TaskScheduler() {
  StopAll();
  if (g_current == this) g_current = nullptr;
}

TaskScheduler* TaskScheduler::Current() { return g_current; }
void TaskScheduler::MakeCurrent() { g_current = this; }

TaskHandle TaskScheduler::Start(Task task, const Component* owner) {
  // From here the record owns the coroutine, and Finish destroys it.
  Task::Handle root = task.Release();
  if (!root) return {};
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    // Every slot can come back free: ending a task then never grows the list.
    freeSlots_.reserve(records_.capacity());
  }
  Record& r = records_[slot];
  r.root = root;
  r.leaf = root;
  r.wait = nullptr;
  r.owner = owner;
  r.active = true;
  r.stopRequested = false;
  // Start and Finish both advance the generation: a slot's first task gets 1, its end makes it 2,
  // the next task gets 3, so old handles stop matching. Zero is skipped on wrap because it means
  // never started.
  ++r.generation;
  if (r.generation == 0) ++r.generation;
  // Copied because Resume may grow records_, leaving r dangling, or finish the task and change the
  // generation.
  const uint32_t generation = r.generation;
  order_.push_back({slot, generation});
  ++running_;
  Resume(slot);
  return TaskHandle(slot, generation);
}

void TaskScheduler::SuspendCurrent(std::coroutine_handle<> leaf, TaskWait* wait) {
  if (current_ < 0) {
    Log::Error("A task waited outside the scheduler");
    return;
  }
  Record& r = records_[static_cast<size_t>(current_)];
  // The leaf is the innermost coroutine, so a waiting sub-task is resumed directly and not through
  // its root.
  r.leaf = leaf;
  r.wait = wait;
}

void TaskScheduler::Resume(uint32_t slot) {
  // Saved because a running task can start another, which nests a second Resume inside this one.
  const int previous = current_;
  TaskScheduler* previousScheduler = g_current;
  g_current = this;
  current_ = static_cast<int>(slot);
  records_[slot].resuming = true;
  records_[slot].wait = nullptr;
  std::coroutine_handle<> leaf = records_[slot].leaf;  // records_ may grow while it runs
  leaf.resume();
  current_ = previous;
  g_current = previousScheduler;
  Record& r = records_[slot];
  r.resuming = false;
  // A null wait here means the task suspended without registering one, so nothing could ever
  // resume it.
  if (r.root.done() || r.stopRequested || !r.wait) Finish(slot);
}

void TaskScheduler::Finish(uint32_t slot) {
  Record& r = records_[slot];
  if (!r.active) return;
  // The handle is copied and the record released first, since destroying the frame may reuse this
  // slot or reallocate records_.
  Task::Handle root = r.root;
  r.active = false;
  r.root = {};
  r.leaf = {};
  r.wait = nullptr;
  r.owner = nullptr;
  ++r.generation;
  freeSlots_.push_back(slot);
  --running_;
  if (root) root.destroy();  // may run destructors that start or stop other tasks
}

bool TaskScheduler::IsRunning(TaskHandle h) const {
  if (h.generation_ == 0 || h.slot_ >= records_.size()) return false;
  const Record& r = records_[h.slot_];
  return r.active && r.generation == h.generation_ && !r.stopRequested;
}

void TaskScheduler::Stop(TaskHandle h) {
  if (!IsRunning(h)) return;
  Record& r = records_[h.slot_];
  // Destroying a coroutine while it runs is undefined behaviour, so Resume does it after control
  // comes back.
  if (r.resuming) {
    r.stopRequested = true;  // destroyed once it suspends
    return;
  }
  Finish(h.slot_);
}

void TaskScheduler::StopAllOf(const Component* owner) {
  // Indexes and rereads the size because Finish may run destructors that start tasks. A null owner
  // matches tasks started without one.
  for (uint32_t slot = 0; slot < records_.size(); ++slot) {
    Record& r = records_[slot];
    if (!r.active || r.owner != owner) continue;
    if (r.resuming)
      r.stopRequested = true;
    else
      Finish(slot);
  }
}

void TaskScheduler::StopAll() {
  for (uint32_t slot = 0; slot < records_.size(); ++slot) {
    if (!records_[slot].active) continue;
    if (records_[slot].resuming)
      records_[slot].stopRequested = true;
    else
      Finish(slot);
  }
  Compact();
}

void TaskScheduler::ResumePhase(bool endOfFrame) {
  // Tasks started during this pass land beyond count and are first polled in a later one.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = order_[i].slot;
    Record& r = records_[slot];
    if (r.generation != order_[i].generation || !r.active || r.resuming || r.stopRequested || !r.wait) continue;
    if (r.wait->AtEndOfFrame() != endOfFrame) continue;
    // Start order decides timing: a task waiting on one started earlier can resume in the same
    // pass that ends it, but waits for the next pass if the other was started later.
    if (r.wait->Ready(*this)) Resume(slot);
  }
  Compact();
}

void TaskScheduler::ResumeFrame() { ResumePhase(false); }
void TaskScheduler::ResumeEndOfFrame() { ResumePhase(true); }

void TaskScheduler::Compact() {
  // Keeps the remaining entries in start order. The generation test drops an old entry whose slot
  // now holds a newer task.
  std::erase_if(order_, [this](const Entry& e) {
    const Record& r = records_[e.slot];
    return !r.active || r.generation != e.generation;
  });
}

}  // namespace engine
