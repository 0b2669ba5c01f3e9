#pragma once
// The Trees sun rays and lens glow: while the camera is between the two thresholds they fade
// in from clear to their peak at the middle height and out again above it, and the rays'
// holder rises with the camera. Outside the thresholds they keep their last values; a
// restart of play clears them. Thresholds that leave no room (max not above min) keep the
// rays off.
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace thunk {

class TreesSunLight : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every ray and the lens white and clear.
  void ResetLight();
  // One frame of the light for a camera at height c.
  void UpdateLight(float c);
  bool IsRunning() const { return lightTask_.IsRunning(); }

  // --- set in the scene ---------------------------------------------------------------
  engine::Transform* camTr = nullptr;
  engine::Transform* lightsTr = nullptr;
  std::vector<engine::SpriteRenderer*> lightSprites;
  engine::SpriteRenderer* lens = nullptr;
  float minLighThreshold = 0;
  float maxLightThreshold = 0;
  float maxLightAlpha = 255;
  float minLightsTrPos = 0;
  float maxLightTrPos = 0;

  // --- derived at creation ------------------------------------------------------------
  float middleLightThreshold = 0;
  float lightThreshold = 0;
  float lensThreshold = 0;
  // False when the thresholds leave no band to fade in.
  bool thresholdsValid = false;

 private:
  engine::Task LightTask();

  engine::TaskHandle lightTask_;
};

}  // namespace thunk
