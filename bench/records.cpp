// Saving and loading every player record through the store, at the size a well-played
// profile reaches: the whole catalogue's weapon states, the achievements, an Endless and a
// Race saved level and a quest day.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/base/Statics.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"

namespace {

// A fresh folder under /tmp holding the profile and the data folder, removed afterwards.
struct ScratchProfile {
  // Sets the home folder and silences the console before any Run exists, so each benchmark must
  // declare its profile ahead of its Run.
  ScratchProfile() {
    std::string pattern = "/tmp/thunk-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
    engine::Log::SetConsole(false);
    engine::Paths::SetHome(path);
  }
  // Being declared first, the profile is destroyed last: the Run's world is already gone when the
  // statics are reset, and the folder goes after that.
  ~ScratchProfile() {
    engine::Statics::ResetAll();
    engine::Paths::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File() const { return path + "/prefs.sqlite"; }
  std::string path;
};

// Call this once per store: the weapon state lists are replaced with assign, but the weapon
// numbers, platforms and quests are appended to whatever the load left there.
void FillLikeALongPlayedProfile(thunk::PlayerDataCollectorModule& s) {
  auto& d = s.playerData;
  d.coins = 123456;
  d.weaponStates.assign(126, thunk::ItemState::Closed);
  d.weaponsNovelty.assign(126, false);
  d.weaponsSale.assign(126, true);
  d.weaponsAdsPrice.assign(30, 2.5f);
  d.achivmentStates.assign(60, thunk::AchivmentState::Rewarded);
  // Gives 89 weapon numbers, 2 to 90; the 11 basic ones, 2 to 12, are all among them.
  for (int n = 2; n <= 90; ++n) d.allWeapons.push_back(n);
  for (int n = 2; n <= 12; ++n) d.basicWeapons.push_back(n);
  // Positions and names are pushed in pairs so that the same index describes one platform. For i =
  // 4, Endless gets (5, -3.5, 0.4) with "EndlessPlatform4" and Race gets (2, 2, 0) with
  // "RacePlatform4".
  for (int i = 0; i < 40; ++i) {
    d.activePoolEndlessPos.emplace_back(1.25f * static_cast<float>(i), -3.5f, 0.1f * static_cast<float>(i));
    d.activePoolEndlessName.push_back("EndlessPlatform" + std::to_string(i));
    s.playerDataU2.activePoolRacePos.emplace_back(0.5f * static_cast<float>(i), 2.0f, 0);
    s.playerDataU2.activePoolRaceName.push_back("RacePlatform" + std::to_string(i));
  }
  d.prevPosEndless = 17.75f;
  d.language = "English";
  s.playerDataU8.premiumWeapons = {100, 101, 102, 103};
  s.playerDataU11.cloudSaveTime = 133'500'000'000'000'000;
  // For q = 2 the quest is built from 14, 2, true, false; only the card at q = 1 is built from
  // true.
  for (int q = 0; q < 5; ++q) {
    s.dailyQuestsSaveData.currentDayQuests.emplace_back(q * 7, q, q % 2 == 0, false);
    s.dailyQuestsSaveData.currentDayCards.emplace_back(q == 1);
  }
}

// The store on a scene object, loaded from the profile at path.
struct Run {
  // The profile is opened on the shared main Preferences before the component exists, so that
  // LoadPlayerData has it open to read from. The store pointer refers into this Run's world and
  // must not be used after it.
  explicit Run(const std::string& profile) {
    engine::Preferences::Main().Open(profile);
    store = world.CreateGameObject("PlayerDataCollectorModule")->AddComponent<thunk::PlayerDataCollectorModule>();
    store->LoadPlayerData();
  }
  engine::World world;
  thunk::PlayerDataCollectorModule* store = nullptr;
};

void BM_SaveAllRecords(benchmark::State& state) {
  ScratchProfile profile;
  Run run(profile.File());
  FillLikeALongPlayedProfile(*run.store);
  run.store->SavePlayerData();  // the buffers of a steady save
  const long before = bench::Allocations();
  for (auto _ : state) {
    // Changing the coins makes each save differ from the one before.
    ++run.store->playerData.coins;
    run.store->SavePlayerData();
  }
  // The floor of 1 avoids dividing by zero when no iteration ran.
  state.counters["allocs_per_save"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_SaveAllRecords)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadAllRecords(benchmark::State& state) {
  ScratchProfile profile;
  Run run(profile.File());
  FillLikeALongPlayedProfile(*run.store);
  // Puts the filled records in the profile first, so the timed loads read a full one.
  run.store->SavePlayerData();
  for (auto _ : state) {
    run.store->LoadPlayerData();
    benchmark::DoNotOptimize(run.store->playerData.coins);
  }
  // 126 must match the number of weapon states the fill function assigns.
  if (run.store->playerData.weaponStates.size() != 126) state.SkipWithError("the profile did not load");
}
BENCHMARK(BM_LoadAllRecords)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A start of the game: opening the profile file, then loading every record.
void BM_OpenAndLoadProfile(benchmark::State& state) {
  ScratchProfile profile;
  {
    // This Run only writes the file; its world ends with the block while the folder stays, and the
    // next Run starts from what was saved.
    Run run(profile.File());
    FillLikeALongPlayedProfile(*run.store);
    run.store->SavePlayerData();
  }
  Run run(profile.File());
  for (auto _ : state) {
    // Reopens the same file on the main Preferences in each iteration. The world and the component
    // are reused, so creating them stays out of the measured time.
    engine::Preferences::Main().Open(profile.File());
    run.store->LoadPlayerData();
    benchmark::DoNotOptimize(run.store->playerData.coins);
  }
}
BENCHMARK(BM_OpenAndLoadProfile)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
