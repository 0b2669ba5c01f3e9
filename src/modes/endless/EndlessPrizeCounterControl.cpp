/*
 * Lights as many bars as the distance to the golden bag, limited to the range from 0 to the bar
 * count. An animated call also fires the animator, and treats distance 0 as the full prize.
 */
#include "modes/endless/EndlessPrizeCounterControl.h"

#include <algorithm>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "modes/endless/EndlessGeneration.h"

namespace thunk {

void EndlessPrizeCounterControl::Awake() {
  bars.Collect(barsParent);
  gameManager_ = ServiceProvider::GameManager();
  if (!endlessGeneration) endlessGeneration = ServiceProvider::EndlessGeneration();
}

void EndlessPrizeCounterControl::SetPrizeCounter(bool animated) {
  int n = std::clamp(endlessGeneration ? endlessGeneration->GetDistanceToGoldenBug() : 0, 0, bars.Count());
  bars.Show(0);
  if (animated) {
    if (n == 0) {
      FireTrigger(anim, "fullPrize");
      // The task is started only while the object is active in the scene.
      if (GetGameObject().ActiveInHierarchy()) StartTask(DisableBarsWithPause());
      // Distance 0 lights everything: with 5 bars, n goes from 0 to 5.
      n = bars.Count();
      if (gameManager_) gameManager_->SetSmile(true, false);
    }
    FireCountTrigger(anim, n);
  }
  bars.Show(n);
}

engine::Task EndlessPrizeCounterControl::DisableBarsWithPause() {
  co_await engine::WaitForSeconds(pause);
  bars.Show(0);
}

}  // namespace thunk
