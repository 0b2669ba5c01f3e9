// The daily quests in the whole main scene: a report for a quest not drawn today (goal: under
// 50 ns, no heap allocation) and a refresh of the open window (goal: under 0.3 ms).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MainSceneHost.h"
#include "core/hub/ServiceProvider.h"
#include "progression/DailyQuestUIManager.h"
#include "progression/DailyQuestsControl.h"
#include "screens/GuiManager.h"

namespace {

class QuestsHost : public bench::MainSceneHost {
 public:
  QuestsHost() {
    // Past the splash, which sets up the day.
    for (int i = 0; i < 420; ++i) world_->Step(1.0 / 59);
  }
  thunk::DailyQuestsControl& Quests() { return *thunk::DailyQuestsControl::Instance(); }
  void Step() { world_->Step(1.0 / 59); }
};

void BM_ReportForAQuestNotDrawn(benchmark::State& state) {
  QuestsHost host;
  thunk::DailyQuestsControl& quests = host.Quests();
  // Quests 13 and 0 are drawn with some seeds; report whichever is not in the day.
  const bool meditation = !quests.CheckQuest(0);
  long allocations = 0, reports = 0;
  for (auto _ : state) {
    const long before = bench::Allocations();
    if (meditation)
      quests.ComboThrust();
    else
      quests.TargetThrust();
    allocations += bench::Allocations() - before;
    ++reports;
  }
  state.counters["allocs_per_report"] = static_cast<double>(allocations) / static_cast<double>(reports);
  state.counters["drawn"] = static_cast<double>(quests.CurrentDayQuests().size());
}
BENCHMARK(BM_ReportForAQuestNotDrawn)->Unit(benchmark::kNanosecond);

void BM_WindowRefresh(benchmark::State& state) {
  QuestsHost host;
  if (thunk::GuiManager* gui = thunk::ServiceProvider::GuiManager()) gui->ButtonShowDailyQuests();
  for (int i = 0; i < 40; ++i) host.Step();
  thunk::DailyQuestUIManager& window = *host.Quests().dailyQuestUIManager;
  for (auto _ : state) window.UpdateCards();
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
