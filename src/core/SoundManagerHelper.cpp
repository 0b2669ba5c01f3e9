/*
 * Moves an entry's volume in a straight line over time, one step per frame, as a task kept in
 * se.fade. Both starters stop the running fade before they read the volume, so a fade-out picks up
 * wherever a fade-in had got to.
 */
#include "core/SoundManagerHelper.h"

#include <algorithm>

#include "core/SoundEntity.h"
#include "engine/runtime/Time.h"

namespace thunk {

void SoundManagerHelper::PlayFade(SoundEntity& se, float fadeTime) {
  se.fade.Stop();
  se.fade = StartTask(Fade(&se, 0.f, se.Volume(), fadeTime, false));
}

void SoundManagerHelper::StopFade(SoundEntity& se, float fadeTime) {
  se.fade.Stop();
  se.fade = StartTask(Fade(&se, se.Volume(), 0.f, fadeTime, true));
}

engine::Task SoundManagerHelper::Fade(SoundEntity* se, float start, float target, float fadeTime, bool stop) {
  const double t0 = engine::Time::Now();
  while (true) {
    const double elapsed = engine::Time::Now() - t0;
    if (elapsed > fadeTime) {
      se->fade = {};  // this task ends here; the entry must not stop it from inside
      if (stop) {
        se->Stop();
        co_return;
      }
      se->SetVolume(target);
      co_return;
    }
    // From 0.8 to 0 over one second, 0.25 seconds in gives k 0.25 and volume 0.6.
    const double k = fadeTime > 0 ? std::clamp(elapsed / fadeTime, 0.0, 1.0) : 1.0;
    se->SetVolume(static_cast<float>(start + (target - start) * k));
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
