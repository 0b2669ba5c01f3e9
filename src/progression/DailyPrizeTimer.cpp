/*
 * Counts down the 24 hours from the last claim and then calls ReadyToGift on the calendar. Init is
 * the way into every state: it waits a frame at a time until the calendar is the current screen,
 * then either reports the prize ready or starts Count, which returns to Init at zero. One handle,
 * count_, holds whichever task is running, so disabling the component stops either kind.
 */
#include "progression/DailyPrizeTimer.h"

#include <cmath>
#include <string>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU4.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "progression/DailyPrizeControl.h"
#include "screens/GuiManager.h"

namespace thunk {

namespace {

// Without player data a full day counts as passed, so no countdown starts.
double SecondsSinceClaim(GameManager* gm) {
  if (!gm || !gm->pdCollector) return 86400;
  return engine::DateTime::SecondsBetween(gm->DataU4().dailyPrizeLastDay.ToDateTime(), engine::Clock::Main().UtcNow());
}

}  // namespace

void DailyPrizeTimer::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  if (!dailyPrizeControl) dailyPrizeControl = ServiceProvider::DailyPrizeControl();
}

void DailyPrizeTimer::OnEnable() { Init(); }
void DailyPrizeTimer::OnDisable() { count_.Stop(); }

std::string DailyPrizeTimer::CheckZero(long long value) {
  if (value < 0) value = 0;
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

void DailyPrizeTimer::Init() {
  count_.Stop();
  // Counts only while the calendar is the current screen.
  GuiManager* gui = gameManager_ ? gameManager_->guiManager.Get() : nullptr;
  if (!gui || gui->GetCurrentGuiState() != GuiState::DailyPrize) {
    count_ = StartTask(WaitForScreen());
    return;
  }
  if (SecondsSinceClaim(gameManager_) >= 86400) {
    if (dailyPrizeControl) dailyPrizeControl->ReadyToGift();
    return;
  }
  count_ = StartTask(Count());
}

// The screen becomes current just after the calendar is laid out.
engine::Task DailyPrizeTimer::WaitForScreen() {
  co_await engine::NextFrame();
  // Emptied first, because Init begins by stopping count_ and this task is still running.
  count_ = {};
  Init();
}

// Total hours, so a clock set back (more than a day to wait) shows them all.
engine::Task DailyPrizeTimer::Count() {
  for (;;) {
    const double remaining = 86400 - SecondsSinceClaim(gameManager_);
    if (remaining <= 0) break;
    // Rounded up, so the display does not reach zero while time remains: 3725.2 s becomes 3726,
    // shown as 01, 02 and 06.
    const long long total = static_cast<long long>(std::ceil(remaining));
    if (textH) textH->SetText(CheckZero(total / 3600));
    if (textM) textM->SetText(CheckZero(total / 60 % 60));
    if (textS) textS->SetText(CheckZero(total % 60));
    co_await engine::WaitForSeconds(1);
  }
  count_ = {};
  Init();
}

}  // namespace thunk
