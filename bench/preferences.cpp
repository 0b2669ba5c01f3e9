// Saving and loading a profile the size the game keeps: 14 records of about 2 KB of JSON.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"

namespace {

// Times a key-value store on disk from both sides. The save benchmark keeps one store open and
// writes new text under every key before each Save. The load benchmark fills a store once, lets it
// go, then opens a new one and reads each key back in every iteration.
constexpr int RecordCount = 14;
constexpr size_t RecordSize = 2048;

// A fresh folder under /tmp, removed afterwards.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = "/tmp/thunk-bench-XXXXXX";
    // mkdtemp writes the chosen name over the six X's in place, so it needs a mutable buffer; path
    // is set only once the folder exists.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < RecordCount; ++i) keys.push_back("Record" + std::to_string(i));
  return keys;
}

// Filler stops at RecordSize - 2 and the closing quote and brace bring the text to exactly 2048
// bytes. The seed also shifts the letters: for seed 1 the prefix is 27 characters, so the filler
// starts at 'a' + 28 % 26, a 'c'.
std::string Record(int seed) {
  std::string text = "{\"generation\": " + std::to_string(seed) + ", \"data\": \"";
  while (text.size() < RecordSize - 2) text += static_cast<char>('a' + (text.size() + static_cast<size_t>(seed)) % 26);
  return text + "\"}";
}

void BM_SaveProfile(benchmark::State& state) {
  ScratchFolder folder;
  engine::Preferences prefs;
  if (!prefs.Open(folder.path + "/prefs.db")) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const auto keys = Keys();
  int generation = 0;
  for (auto _ : state) {
    // A new generation each time keeps a save from writing text equal to what is already stored.
    const std::string record = Record(++generation);
    for (const auto& key : keys) prefs.SetString(key, record);
    if (!prefs.Save()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * RecordCount * static_cast<int64_t>(RecordSize));
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadProfile(benchmark::State& state) {
  ScratchFolder folder;
  const std::string path = folder.path + "/prefs.db";
  const auto keys = Keys();
  {
    // This store ends with the block, before the timed loop opens its own.
    engine::Preferences prefs;
    if (!prefs.Open(path)) {
      state.SkipWithError("cannot open the store");
      return;
    }
    for (const auto& key : keys) prefs.SetString(key, Record(1));
    prefs.Save();
  }
  for (auto _ : state) {
    engine::Preferences prefs;
    prefs.Open(path);
    for (const auto& key : keys) benchmark::DoNotOptimize(prefs.GetString(key));
  }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
