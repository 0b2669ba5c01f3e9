/*
 * Looks up incoming animation events in a static name table and turns "GetPoints" into a SetPoints
 * call, skipped when there is no game manager.
 */
#include "play/PointsReciever.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"

namespace thunk {

void PointsReciever::Awake() { gm = ServiceProvider::GameManager(); }

void PointsReciever::GetPoints() {
  if (gm) gm->SetPoints();
}

bool PointsReciever::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  static const engine::AnimationEventTable<PointsReciever> table{{"GetPoints", &PointsReciever::GetPointsEvent}};
  return table.Call(*this, event);
}

}  // namespace thunk
