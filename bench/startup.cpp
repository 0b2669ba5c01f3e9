// Starting the game as a player does: the built program run headless until the first frame
// of the main scene is done (--frames 2), on a first start (an empty home folder) and on a
// returning profile. Each run is a whole process, timed from its spawn to its exit; the
// counters give its peak resident memory and its processor time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Exit {
  bool ok = false;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMiB = 0;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs the game once with its output thrown away.
Exit RunGame(const std::string& home) {
  std::vector<std::string> args = {THUNK_BENCH_GAME, "--headless", "--frames", "2", "--home", home};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);

  Exit exit;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return exit;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return exit;
  exit.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  exit.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  exit.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  exit.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kibibytes on Linux
  return exit;
}

std::string NewHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "thunk-start-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void Report(benchmark::State& state, const std::vector<Exit>& runs) {
  double cpu = 0, peak = 0, worstPeak = 0;
  for (const Exit& e : runs) {
    cpu += e.cpuSeconds;
    peak += e.peakMiB;
    worstPeak = std::max(worstPeak, e.peakMiB);
  }
  const double n = static_cast<double>(std::max<size_t>(runs.size(), 1));
  state.counters["cpu_ms"] = 1000 * cpu / n;
  state.counters["peak_MiB"] = peak / n;
  state.counters["worst_peak_MiB"] = worstPeak;
}

void BM_FirstStart(benchmark::State& state) {
  std::vector<Exit> runs;
  for (auto _ : state) {
    const std::string home = NewHome();
    const Exit e = RunGame(home);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!e.ok) {
      state.SkipWithError("the game did not run to its end");
      return;
    }
    state.SetIterationTime(e.wallSeconds);
    runs.push_back(e);
  }
  Report(state, runs);
}
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

void BM_ReturningProfile(benchmark::State& state) {
  const std::string home = NewHome();
  if (!RunGame(home).ok) state.SkipWithError("the first start did not run to its end");
  std::vector<Exit> runs;
  for (auto _ : state) {
    const Exit e = RunGame(home);
    if (!e.ok) {
      state.SkipWithError("the game did not run to its end");
      break;
    }
    state.SetIterationTime(e.wallSeconds);
    runs.push_back(e);
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  Report(state, runs);
}
BENCHMARK(BM_ReturningProfile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
