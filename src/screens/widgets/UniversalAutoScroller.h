#pragma once
// A paged horizontal view: the content row holds one page per active child, a drag moves it
// and letting go glides to the neighbouring page along a curve, with a row of page dots. The
// current page is derived from where the content comes to rest; with no page it does nothing.
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
struct Sprite;
}  // namespace engine

namespace thunk {

class UniversalAutoScroller : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  std::string TypeName() const override { return "UniversalAutoScroller"; }

  // Set in the scene.
  engine::Ref<engine::RectTransform> contentRect;
  engine::AnimationCurve curve;
  float groupWidth = 725;
  engine::Ref<engine::RectTransform> selectedBarRect;
  std::shared_ptr<engine::Sprite> selectSprite, unselectSprite;
  bool haveSelectedBar = true;

  int enabledChildCount = 0;
  int selectBarIndex = 0;
  float posX = 0;
  float width = 0;
  float savedPosX = 0;
  float curveLenght = 0;
  float ratioScreenX = 1;

  bool PageChanging() const { return changing_; }

 private:
  void MarkDots(int index);
  engine::Task ChangePage(float target);

  engine::TaskHandle changeTask_;
  bool changing_ = false;
};

}  // namespace thunk
