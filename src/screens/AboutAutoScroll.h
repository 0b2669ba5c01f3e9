#pragma once
// The about screen's text scrolling itself slowly upwards along a curve: from the top after
// a pause when the screen opens, stopped while the player holds it, resumed from where it
// stands after a shorter pause once let go.
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
}

namespace thunk {

class AboutAutoScroll : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  std::string TypeName() const override { return "AboutAutoScroll"; }

  // Set in the scene.
  engine::Ref<engine::RectTransform> rect;
  engine::AnimationCurve curve;
  float pauseStart = 2, pauseAfterScroll = 1;

  float curveLenght = 0;
  float startPos = 0, endPos = 0;
  bool Scrolling() const { return task_.IsRunning(); }

 private:
  engine::Task Scroll(float pause);
  engine::TaskHandle task_;
};

}  // namespace thunk
