/*
 * Leaving the animator state this behaviour sits on moves the achievements manager on by one
 * reward, with the manager looked up at that moment.
 */
#include "progression/PopUpAchivmentsReciver.h"

#include "core/hub/ServiceProvider.h"
#include "progression/AchivmentsManager.h"

namespace thunk {

void PopUpAchivmentsReciver::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) { Send(); }

void PopUpAchivmentsReciver::Send() {
  AchivmentsManager* target = manager ? manager : ServiceProvider::AchivmentsManager();
  if (target) target->NextReward();
}

}  // namespace thunk
