#pragma once
// Runs the sound player's fades as frame tasks. A fade belongs to its entry: the entry's
// stop or reuse cancels it. A fade-in ends at its target volume; a fade-out then stops the
// entry.
#include "engine/object/Component.h"

namespace thunk {

class SoundEntity;

class SoundManagerHelper : public engine::Component {
 public:
  // From volume 0 up to the entry's present volume, leaving it playing. Seconds.
  void PlayFade(SoundEntity& se, float fadeTime);
  // From the present volume down to 0, then the entry stops.
  void StopFade(SoundEntity& se, float fadeTime);

  std::string TypeName() const override { return "SoundManagerHelper"; }

 private:
  engine::Task Fade(SoundEntity* se, float start, float target, float fadeTime, bool stop);
};

}  // namespace thunk
