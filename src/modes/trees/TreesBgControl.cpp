/*
 * Holds six background layers at heights proportional to one reference height. Awake must come
 * before OnEnable, which multiplies the camY read there by each layer's ratio. Move runs a single
 * task that carries all the layers from where they stand to their new heights.
 */
#include "modes/trees/TreesBgControl.h"

#include <array>
#include <utility>

#include "core/hub/ServiceProvider.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "play/CameraControl.h"

namespace thunk {

namespace {

void SetY(engine::Transform* layer, float y) {
  if (!layer) return;
  const engine::Vector3 p = layer->Position();
  layer->SetPosition({p.x, y, p.z});
}

}  // namespace

void TreesBgControl::Awake() {
  Instance();
  if (CameraControl* camera = ServiceProvider::CameraControl()) {
    curve = camera->GetMoveCurve();
    camY = camera->GetTreesY();
  }
  // The last key's time is the length of a slide; a curve without keys gives 0.
  curveLenght = curve.Length() > 0 ? curve.Keys().back().time : 0;
}

void TreesBgControl::OnEnable() {
  SetY(bg, camY * ratioBg);
  SetY(sun, camY * ratioSun);
  SetY(rocks, camY * ratioRocks);
  SetY(hills, camY * ratioHills);
  SetY(backTrees, camY * ratioBackTrees);
  SetY(trees, camY * ratioTrees);
}

// The old slide is stopped first, or two tasks would write the same layers each frame.
void TreesBgControl::Move(float target) {
  StopTask(moveTask_);
  moveTask_ = StartTask(MoveTask(target));
}

engine::Task TreesBgControl::MoveTask(float target) {
  // Nearest layer first.
  const std::array<std::pair<engine::Transform*, float>, 6> layers{{{trees, ratioTrees},
                                                                    {backTrees, ratioBackTrees},
                                                                    {hills, ratioHills},
                                                                    {rocks, ratioRocks},
                                                                    {sun, ratioSun},
                                                                    {bg, ratioBg}}};
  std::array<float, 6> from{};
  // A missing layer gets a filler 0 so the indexes of both arrays stay matched; SetY skips it
  // later.
  for (size_t i = 0; i < layers.size(); ++i) from[i] = layers[i].first ? layers[i].first->Position().y : 0;
  const double began = engine::Time::Now();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - began);
    if (elapsed > curveLenght) break;
    const float t = curve.Evaluate(elapsed);
    // From 10, with a target of 40 and a ratio of 0.5, the goal is 20, so a t of 0.5 puts the
    // layer at 15.
    for (size_t i = 0; i < layers.size(); ++i)
      SetY(layers[i].first, engine::Mathf::Lerp(from[i], target * layers[i].second, t));
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
