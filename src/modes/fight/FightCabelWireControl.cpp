/*
 * Repeats a wait and a burst of sparks while the component is enabled, starting the wait afresh
 * each time it is enabled.
 */
#include "modes/fight/FightCabelWireControl.h"

#include "engine/effects/ParticleSystem.h"

namespace thunk {

void FightCabelWireControl::OnEnable() {
  StopTask(task_);
  task_ = StartTask(Sparks());
}

void FightCabelWireControl::OnDisable() { StopTask(task_); }

engine::Task FightCabelWireControl::Sparks() {
  for (;;) {
    co_await engine::WaitForSeconds(kWait);
    ++sparks;
    if (engine::ParticleSystem* p = ps.Get()) p->Play();
  }
}

}  // namespace thunk
