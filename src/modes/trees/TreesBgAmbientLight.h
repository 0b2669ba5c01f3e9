#pragma once
// The Trees ambient colour by height: between the camera's base height and y1, y2 and y3 it
// blends the mode's four colours, fading to the new one along the camera's follow curve.
// Nothing in play calls SetAmbient; the component keeps its data ready.
#include "core/Singleton.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace thunk {

class TreesBgAmbientLight : public engine::Component, public Singleton<TreesBgAmbientLight> {
 public:
  void Awake() override;

  // The ambient colour for a camera height of target.
  void SetAmbient(float target);
  bool IsFading() const { return fadeTask_.IsRunning(); }

  // --- set in the scene ---------------------------------------------------------------
  float y1 = 0, y2 = 0, y3 = 0;

  // --- taken at creation --------------------------------------------------------------
  float y0 = 0;
  engine::Color treesColor0, treesColor1, treesColor2, treesColor3;
  engine::AnimationCurve curve;
  float curveLenght = 0;

 private:
  void Fade(engine::Color goal);
  engine::Task FadeTask(engine::Color goal);

  engine::TaskHandle fadeTask_;
};

}  // namespace thunk
