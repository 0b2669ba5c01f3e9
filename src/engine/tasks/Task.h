#pragma once
// Resumable tasks as C++20 coroutines. A task is started on a component and runs at once up
// to its first wait; the world resumes it after the frame's updates (or at the end of the
// frame for EndOfFrame). A wait of d seconds resumes on the first frame at which at least
// d - 1 microsecond of game time has passed since the wait began: at 1/59 s frames a 1 s
// wait resumes on exactly the 59th frame after it started.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class TaskScheduler;

// Coroutine frames of tasks come from free lists by size class and go back to them when the
// task ends, so a task started in a steady frame takes no heap memory once a task of its
// size has run before. Frames above the largest class use the heap.
namespace detail {
void* AllocateTaskFrame(std::size_t size);
void FreeTaskFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

// What a suspended task waits for. Lives in the waiting coroutine's frame.
class TaskWait {
 public:
  virtual ~TaskWait() = default;
  // Called once per frame in the phase the wait belongs to.
  virtual bool Ready(const TaskScheduler& scheduler) = 0;
  virtual bool AtEndOfFrame() const { return false; }
};

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size) { return detail::AllocateTaskFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeTaskFrame(frame, size); }
  };

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { Destroy(); }

  // Awaiting a task inside another runs it as a sub-task: the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    handle_.promise().continuation = caller;
    return handle_;
  }
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Refers to a started task; tests as not running once it ended or was stopped.
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  bool IsRunning() const;
  void Stop();
  bool operator==(const TaskHandle&) const = default;

 private:
  friend class TaskScheduler;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: never started
};

namespace detail {
// Registers the wait of the task being resumed; defined by the scheduler.
void SuspendCurrent(std::coroutine_handle<> leaf, TaskWait* wait);
}  // namespace detail

// Base of the awaitables: suspends the current task on this wait.
template <class Derived>
class WaitAwaitable : public TaskWait {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    static_cast<Derived*>(this)->Begin();
    detail::SuspendCurrent(h, this);
  }
  void await_resume() const noexcept {}
  void Begin() {}
};

// Waits a number of seconds of game time (scaled, or unscaled when Unscaled is set).
template <bool Unscaled>
class TimedWait : public WaitAwaitable<TimedWait<Unscaled>> {
 public:
  explicit TimedWait(double seconds) : seconds_(seconds) {}
  void Begin();
  bool Ready(const TaskScheduler& s) override;

 private:
  double seconds_;
  double start_ = 0;
  uint64_t startFrame_ = 0;
};

using WaitForSeconds = TimedWait<false>;
using WaitForSecondsRealtime = TimedWait<true>;

// Resumes in the next frame.
class NextFrame : public WaitAwaitable<NextFrame> {
 public:
  void Begin();
  bool Ready(const TaskScheduler& s) override;

 private:
  uint64_t startFrame_ = 0;
};

// Resumes after this frame's rendering.
class EndOfFrame : public WaitAwaitable<EndOfFrame> {
 public:
  bool Ready(const TaskScheduler&) override { return true; }
  bool AtEndOfFrame() const override { return true; }
};

// Resumes on the first later frame at which the condition holds. The condition captures
// pointers and plain values only: g++ 12 copies a lambda written inside a co_await bitwise
// and destroys both copies, so a captured shared_ptr or string would be released twice.
template <class F>
class WaitUntil : public WaitAwaitable<WaitUntil<F>> {
  static_assert(std::is_trivially_copyable_v<F>,
                "a WaitUntil condition may capture only pointers and plain values");

 public:
  explicit WaitUntil(F condition) : condition_(std::move(condition)) {}
  void Begin();
  bool Ready(const TaskScheduler& s) override;

 private:
  F condition_;
  uint64_t startFrame_ = 0;
};

// Resumes once another task has ended.
class WaitForTask : public WaitAwaitable<WaitForTask> {
 public:
  explicit WaitForTask(TaskHandle other) : other_(other) {}
  bool Ready(const TaskScheduler&) override { return !other_.IsRunning(); }

 private:
  TaskHandle other_;
};

namespace detail {
uint64_t CurrentFrame();
}

template <class F>
void WaitUntil<F>::Begin() { startFrame_ = detail::CurrentFrame(); }
template <class F>
bool WaitUntil<F>::Ready(const TaskScheduler&) {
  return detail::CurrentFrame() > startFrame_ && condition_();
}

}  // namespace engine
