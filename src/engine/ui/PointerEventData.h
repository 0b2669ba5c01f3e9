#pragma once
// What a pointer handler is told: positions in screen pixels (y up), the object pressed,
// the object being dragged, and whether the pointer is dragging. Handlers are interfaces a
// component implements; the event system calls them on the nearest object, from the one hit
// upwards, that has a component answering the event.
#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;
  float distance = 0;      // along the camera ray for 3D hits, 0 for the interface
  Vector3 worldPosition;   // 3D hits only
  int sortingOrder = 0;    // the canvas's, for interface hits
  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // now
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object that takes the drag
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
