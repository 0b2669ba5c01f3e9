/*
 * Each time the pop-up is enabled, Init works out the time left since the last spin and either
 * closes the pop-up through the chest or starts a task that rewrites the two texts once a second.
 * When the wait runs out the task calls Init again, so closing has a single path.
 */
#include "progression/PopUpGacha.h"

#include <cmath>
#include <string>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "progression/GachaControl.h"

namespace thunk {

void PopUpGacha::Awake() {
  gacha_ = ServiceProvider::GachaControl();
  gameManager_ = ServiceProvider::GameManager();
  if (gacha_) gachaSpan = gacha_->GetGachaSpan();
}

void PopUpGacha::OnEnable() { Init(); }
void PopUpGacha::OnDisable() { count_.Stop(); }

std::string PopUpGacha::CheckZero(long long value) {
  if (value < 0) value = 0;
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

namespace {

double Remaining(GameManager* gm, double span) {
  // With no records the wait counts as over, so Init takes the closing path.
  if (!gm || !gm->pdCollector) return 0;
  return span - engine::DateTime::SecondsBetween(gm->Data().lastGachaSpinDate, engine::Clock::Main().UtcNow());
}

}  // namespace

void PopUpGacha::Init() {
  count_.Stop();
  if (Remaining(gameManager_, gachaSpan) <= 0) {
    if (!gacha_) return;
    if (autoHide == AutoHide::Skip)
      gacha_->ButtonSkipNo();
    else
      gacha_->ButtonNo();
    return;
  }
  count_ = StartTask(Count());
}

engine::Task PopUpGacha::Count() {
  for (;;) {
    const double remaining = Remaining(gameManager_, gachaSpan);
    if (remaining <= 0) break;
    // Rounding up keeps a last part second on show as 1; 3725 seconds give 01 and 02, and 125 give
    // 02 and 05.
    const long long total = static_cast<long long>(std::ceil(remaining));
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (gachaSpanTextH) gachaSpanTextH->SetText(CheckZero(hours > 0 ? hours : minutes));
    if (gachaSpanTextM) gachaSpanTextM->SetText(CheckZero(hours > 0 ? minutes : seconds));
    co_await engine::WaitForSeconds(1);
  }
  // Dropping the handle first keeps Init's Stop from acting on the very task that is running this
  // line.
  count_ = {};
  Init();
}

}  // namespace thunk
