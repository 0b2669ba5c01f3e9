#pragma once
// A horizontal carousel of scene objects that wraps around and steps one item per swipe,
// gliding along a curve; items far from the centre jump instead of gliding. It acts only
// after Init.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace thunk {

class ShopManager;

enum class ScrollDirection { Left = 0, Right = 1 };

class ObjectsCarousel : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  std::string TypeName() const override { return "ObjectsCarousel"; }

  // Builds the carousel around the item at skinIndex (item 0, logged, when out of range).
  void Init(engine::Transform* itemsContainer, int skinIndex);
  void SetScrolling(ScrollDirection direction);
  // A position beyond the bounds wraps to the other end.
  float ChekPosition(float x) const;

  // Set in the scene.
  int offset = 100;
  int lerpZone = 200;
  engine::AnimationCurve curve;

  ShopManager* shopManager = nullptr;
  // The container's children, in child order.
  std::vector<engine::Ref<engine::GameObject>> items;
  std::vector<float> newPos, startPos;
  float ratioScreenX = 1;
  float curveLength = 0;
  bool isDraged = false;
  int minPos = 0, maxPos = 0;
  int skinIndex = 0;

 private:
  engine::Task Glide();
  void SetX(engine::Transform& item, float x);
};

}  // namespace thunk
