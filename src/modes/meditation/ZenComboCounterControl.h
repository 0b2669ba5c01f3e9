#pragma once
// The four-segment combo meter of the Meditation scene: a segment's fill is its horizontal
// scale 0..1. Each frame the current segment drains; a fill step adds to the current one and
// passes what is over 1 on to the next. Offered to play, which does not fill it.
#include <array>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace thunk {

class ZenComboCounterControl : public engine::Component {
 public:
  static constexpr int kSegments = 4;

  void OnEnable() override;
  void OnDisable() override;

  void ResetCombo();
  void IncreaseSegment(int flip);
  int GetComboRatio() const { return currentBar; }
  // One frame of the drain over `dt` seconds.
  void Drain(float dt);
  // The fill of segment n (1 to 4).
  float Fill(int n) const;

  // Set in the scene: bar1 .. bar4, and per segment the share drained a second and added a step.
  std::array<engine::RectTransform*, kSegments> bar{};
  std::array<float, kSegments> dPerFrameBar{0.25f, 0.3f, 0.35f, 0.4f};
  std::array<float, kSegments> iPerThrustBar{0.34f, 0.25f, 0.2f, 0.17f};
  engine::Vector3 startScale{0, 1, 1};
  int currentBar = 1;

 private:
  engine::Task ConsiderSegments();
  void IncreseNextSegment(int n, float amount);
  void SetFill(int n, float fill);

  engine::TaskHandle drain_;
};

}  // namespace thunk
