// The bot recorder's time per Fight level: each iteration records one level of the game's
// data from scratch, as tools/botrecorder does (goal: under 5 s a level on one core).
#include <benchmark/benchmark.h>

#include "BotRecorder.h"
#include "engine/log/Log.h"

namespace {

void BM_RecordLevel(benchmark::State& state) {
  engine::Log::SetConsole(false);
  thunk::tools::BotRecorder recorder(THUNK_BENCH_DATA);
  const int level = static_cast<int>(state.range(0));
  if (level >= recorder.levelCount()) {
    state.SkipWithError("no such level");
    return;
  }
  long throws = 0;
  for (auto _ : state) {
    const long before = recorder.trials();
    auto swipes = recorder.RecordLevel(level);
    if (!swipes) {
      state.SkipWithError(recorder.error().c_str());
      return;
    }
    throws += recorder.trials() - before;
    benchmark::DoNotOptimize(swipes);
  }
  state.counters["throws"] = benchmark::Counter(static_cast<double>(throws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecordLevel)->DenseRange(0, 9)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
