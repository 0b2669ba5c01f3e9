/*
 * Turns a height into an ambient colour and fades the scene's global light towards it. Awake
 * copies the camera's curve and base height and the generator's four colours, and SetAmbient
 * relies on those copies to pick a band. Each call replaces the running fade, so a new one starts
 * from the colour then showing.
 */
#include "modes/trees/TreesBgAmbientLight.h"

#include "core/hub/ServiceProvider.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Time.h"
#include "modes/trees/TreesGeneration.h"
#include "play/CameraControl.h"

namespace thunk {

namespace {

// The clamp keeps a curve that overshoots from passing the goal: a t of 1.2 counts as 1.
engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
  t = engine::Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void TreesBgAmbientLight::Awake() {
  Instance();
  if (CameraControl* camera = ServiceProvider::CameraControl()) {
    curve = camera->GetMoveCurve();
    y0 = camera->GetTreesY();
  }
  curveLenght = curve.Length() > 0 ? curve.Keys().back().time : 0;
  if (TreesGeneration* trees = ServiceProvider::TreesGeneration()) {
    treesColor0 = trees->treesColor;
    treesColor1 = trees->treesColor2;
    treesColor2 = trees->treesColor3;
    treesColor3 = trees->treesColor4;
  }
}

// With y0 at 0 and y1 at 100, a target of 25 gives a quarter of the way from treesColor0 to
// treesColor1. Heights outside the bands take an end colour at once, without a fade.
void TreesBgAmbientLight::SetAmbient(float target) {
  using engine::Mathf::InverseLerp;
  if (y0 < target && target <= y1) {
    Fade(Blend(treesColor0, treesColor1, InverseLerp(y0, y1, target)));
  } else if (y1 < target && target <= y2) {
    Fade(Blend(treesColor1, treesColor2, InverseLerp(y1, y2, target)));
  } else if (y2 < target && target <= y3) {
    Fade(Blend(treesColor2, treesColor3, InverseLerp(y2, y3, target)));
  } else {
    // A fade left running would overwrite this colour on its next frame.
    StopTask(fadeTask_);
    engine::RenderSettings::Main().ambientLight = target > y3 ? treesColor3 : treesColor0;
  }
}

void TreesBgAmbientLight::Fade(engine::Color goal) {
  StopTask(fadeTask_);
  fadeTask_ = StartTask(FadeTask(goal));
}

engine::Task TreesBgAmbientLight::FadeTask(engine::Color goal) {
  // Taken once, because blending from the live light would compound the change every frame.
  const engine::Color from = engine::RenderSettings::Main().ambientLight;
  const double began = engine::Time::Now();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - began);
    if (elapsed > curveLenght) break;
    engine::RenderSettings::Main().ambientLight = Blend(from, goal, curve.Evaluate(elapsed));
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
