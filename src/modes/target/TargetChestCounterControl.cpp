/*
 * Lights the bars of the chest series and signals a full row; an empty row never signals.
 */
#include "modes/target/TargetChestCounterControl.h"

namespace thunk {

void TargetChestCounterControl::Awake() { bars.Collect(barsParent); }

void TargetChestCounterControl::SetChestCounter(int value) {
  if (bars.Show(value) == bars.Count() && bars.Count() > 0) FireTrigger(anim, "fullPrize");
}

}  // namespace thunk
