#pragma once
// Measures whole frames: the thread's own CPU time of each (so preemption does not count) and
// the heap allocations made in it, counted at the C library level. Frames before `on` are
// warm-up and not kept. THUNK_BENCH_TRACE=1 prints each measured frame that allocates.
// `measuring`, when set, is raised during each measured frame (a gdb condition on malloc).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "AllocationCounter.h"

// True while a measured frame of a MeasuredFrameMeter runs: under gdb,
// `break malloc if g_measuredFrame` stops at every allocation of a measured frame.
inline volatile bool g_measuredFrame = false;

namespace bench {

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameMeter {
  std::vector<double> times;
  long allocations = 0;
  long worstAllocations = 0;
  bool on = false;
  volatile bool* measuring = nullptr;

  template <class F>
  void Frame(F&& step) {
    const long before = bench::Allocations();
    const double t0 = ThreadSeconds();
    if (measuring) *measuring = on;
    step();
    if (measuring) *measuring = false;
    const double took = ThreadSeconds() - t0;
    const long made = bench::Allocations() - before;
    if (!on) return;
    if (made && std::getenv("THUNK_BENCH_TRACE")) std::fprintf(stderr, "frame %zu: %ld allocations\n", times.size(), made);
    times.push_back(took);
    allocations += made;
    worstAllocations = std::max(worstAllocations, made);
  }
  void Report(benchmark::State& state) {
    if (times.empty()) return;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_frame_us"] = sorted[sorted.size() / 2] * 1e6;
    state.counters["worst_frame_ms"] = sorted.back() * 1e3;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(sorted.size());
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(worstAllocations);
    state.counters["frames"] = static_cast<double>(sorted.size());
  }
};

// The meter raising g_measuredFrame during its measured frames.
struct MeasuredFrameMeter : FrameMeter {
  MeasuredFrameMeter() { measuring = &g_measuredFrame; }
};

}  // namespace bench
