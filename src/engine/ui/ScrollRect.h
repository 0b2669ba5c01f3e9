#pragma once
// Scrolls a content box inside a viewport by dragging: horizontally, vertically or both;
// clamped to the content's edges, elastic (springs back past them) or unrestricted; with
// inertia after release that decays at a deceleration rate per second.
#include "engine/events/Multicast.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

struct ScrollRectDef {
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // nullptr: the scroll rect's own box
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
};

class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
 public:
  ScrollRect() = default;
  explicit ScrollRect(const ScrollRectDef& def) : def_(def) {}

  ScrollRectDef& Def() { return def_; }
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // 0..1 along each axis (0 left or bottom).
  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  Multicast<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  // The viewport's box, how far the content can move, and the content's lower corner in it.
  struct Travel {
    Rect view;
    Vector2 travel;
    Vector2 contentLow;
  };
  bool MeasureTravel(Travel& out);
  // How far the content lies outside the viewport (canvas units), per axis.
  Vector2 Offset(Vector2 delta);
  RectTransform* Viewport();
  void SetContentPosition(Vector2 p);

  ScrollRectDef def_;
  Vector2 velocity_;
  Vector2 pointerStart_;   // in the viewport's space
  Vector2 contentStart_;
  Vector2 prevPosition_;
  bool dragging_ = false;
};

}  // namespace engine
