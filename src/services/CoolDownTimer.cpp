/*
 * Shows the time left of the stored pause in three texts, reading it afresh from the player record
 * at each tick, so the display follows the record rather than a counter of its own.
 */
#include "services/CoolDownTimer.h"

#include <cmath>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/ui/Text.h"
#include "services/RewardVideoPause.h"

namespace thunk {

namespace {

const PlayerDataU2* Record() {
  const GameManager* gm = ServiceProvider::GameManager();
  return gm && gm->pdCollector ? &gm->DataU2() : nullptr;
}

}  // namespace

std::string CoolDownTimer::CheckZero(int value) { return RewardVideoPause::CheckZero(value); }

void CoolDownTimer::Init() {
  const PlayerDataU2* data = Record();
  if (!data || RewardVideoPause::SecondsLeft(*data) <= 0) return;
  StartTask(Count());
}

engine::Task CoolDownTimer::Count() {
  int secondsPart = 59;  // the first tick always computes
  while (secondsPart > 0) {
    const PlayerDataU2* data = Record();
    if (!data) co_return;
    // Fractions are dropped before splitting: 3725.8 s becomes 3725, shown as 1 hour, 2 minutes
    // (62 % 60) and 5 seconds. At 120 s the seconds part is 0, so the loop ends after one more
    // wait and Init decides whether to go on.
    const long long left = static_cast<long long>(std::trunc(RewardVideoPause::SecondsLeft(*data)));
    secondsPart = static_cast<int>(left % 60);
    if (textH) textH->SetText(CheckZero(static_cast<int>(left / 3600)));
    if (textM) textM->SetText(CheckZero(static_cast<int>(left / 60 % 60)));
    if (textS) textS->SetText(CheckZero(secondsPart));
    co_await engine::WaitForSeconds(1);
  }
  // At each whole minute the count starts over, and stops once the pause is over.
  Init();
}

}  // namespace thunk
