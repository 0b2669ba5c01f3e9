/*
 * Drives the alpha of the rays and lens, and the height of their holder, from the camera's height.
 * Awake must run before OnEnable, because the slopes and thresholdsValid it derives decide whether
 * the frame task starts and what it computes. The task feeds the camera's y to UpdateLight until
 * the component is disabled.
 */
#include "modes/trees/TreesSunLight.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "play/CameraControl.h"

namespace thunk {

namespace {

// White with a byte alpha: the value truncated to a whole number from 0 to 255.
engine::Color WhiteWithAlpha(float alpha) {
  const int byte = static_cast<int>(engine::Mathf::Clamp(std::trunc(alpha), 0.0f, 255.0f));
  return engine::Color::FromBytes(255, 255, 255, byte);
}

}  // namespace

void TreesSunLight::Awake() {
  if (!camTr)
    if (CameraControl* camera = ServiceProvider::CameraControl()) camTr = camera->moovingTransform;
  // Equal thresholds would also make the divisors below zero.
  thresholdsValid = maxLightThreshold > minLighThreshold;
  if (!thresholdsValid) {
    engine::Log::Error("[TreesSunLight] maxLightThreshold " + std::to_string(maxLightThreshold) +
                       " is not above minLighThreshold " + std::to_string(minLighThreshold) + ": the rays stay off");
    return;
  }
  // Thresholds of 100 and 300 give a middle of 200, so with a maxLightAlpha of 255 both slopes are
  // 2.55 alpha per unit of height.
  middleLightThreshold = minLighThreshold + (maxLightThreshold - minLighThreshold) * 0.5f;
  lightThreshold = maxLightAlpha / (middleLightThreshold - minLighThreshold);
  lensThreshold = 255.0f / (middleLightThreshold - minLighThreshold);
}

void TreesSunLight::OnEnable() {
  EventManager::onRestart.Add(this, &TreesSunLight::ResetLight);
  StopTask(lightTask_);
  if (thresholdsValid) lightTask_ = StartTask(LightTask());
}

void TreesSunLight::OnDisable() {
  EventManager::onRestart.Remove(this, &TreesSunLight::ResetLight);
  StopTask(lightTask_);
  // Nothing updates the sprites once the task stops, so without this they would keep their last
  // glow.
  ResetLight();
}

// A camera still inside the band lights them again on the task's next frame.
void TreesSunLight::ResetLight() {
  for (engine::SpriteRenderer* ray : lightSprites)
    if (ray) ray->SetColor(WhiteWithAlpha(0));
  if (lens) lens->SetColor(WhiteWithAlpha(0));
}

void TreesSunLight::UpdateLight(float c) {
  if (!thresholdsValid || c < minLighThreshold || c > maxLightThreshold) return;
  const float x = lightThreshold * (c - minLighThreshold);
  // Past the peak the value is folded back: with thresholds of 100 and 300 and a peak of 255,
  // height 250 gives 382.5, which folds to 127.5 and is cut to 127.
  const engine::Color ray = WhiteWithAlpha(x <= maxLightAlpha ? x : maxLightAlpha - (x - maxLightAlpha));
  for (engine::SpriteRenderer* sprite : lightSprites)
    if (sprite) sprite->SetColor(ray);
  float y = lensThreshold * (c - minLighThreshold);
  // The lens peaks at 255 whatever maxLightAlpha is.
  if (y > 255) y = 255 - (y - 255);
  if (lens) lens->SetColor(WhiteWithAlpha(y));
  if (lightsTr) {
    const engine::Vector3 p = lightsTr->LocalPosition();
    const float t = (c - minLighThreshold) / (maxLightThreshold - minLighThreshold);
    lightsTr->SetLocalPosition({p.x, engine::Mathf::LerpUnclamped(minLightsTrPos, maxLightTrPos, t), p.z});
  }
}

engine::Task TreesSunLight::LightTask() {
  for (;;) {
    // Without a camera transform the loop idles and picks one up if it is set later.
    if (camTr) UpdateLight(camTr->Position().y);
    co_await engine::NextFrame();
  }
}

}  // namespace thunk
