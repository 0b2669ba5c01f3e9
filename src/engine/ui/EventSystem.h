#pragma once
// Routes the frame's pointer events to interface objects and 3D colliders. A press is cast
// against the canvases from the top layer down (the topmost raycast-target graphic wins and
// hides whatever lies behind it); with no interface hit, a 3D raycaster (a physics ray from
// a camera) may give a collider's object. Per pointer: down, then begin drag once the
// pointer has moved the drag threshold (pixels) from its press, drag on every move, and on
// release up, click (only when it was not dragged and ends on the pressed object) and end
// drag. Add it to the world after Input, which feeds it.
#include <array>
#include <vector>

#include "engine/runtime/System.h"
#include "engine/object/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class World;

// A ray cast into the 3D scene for pointers that hit no interface.
class PointerRaycaster3D {
 public:
  virtual ~PointerRaycaster3D() = default;
  // The nearest object under a screen point (pixels, y up); false when none.
  virtual bool Raycast(Vector2 screen, RaycastResult& hit) = 0;
};

class EventSystem : public System {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  static EventSystem* Current();  // of the current world

  void FrameStart() override;
  void SuspendedFrame(double) override {
    FrameStart();
  }

  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
  // Not owned; nullptr for none.
  void SetRaycaster3D(PointerRaycaster3D* r) { raycaster3D_ = r; }
  PointerRaycaster3D* Raycaster3D() const { return raycaster3D_; }

  // The topmost hit under a screen point: interface first, then the 3D raycaster.
  RaycastResult Raycast(Vector2 screen);
  // Whether the pointer (touch id) is down over an interface object.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // The data of a pointer that is down, or nullptr.
  const PointerEventData* Pointer(int pointerId) const;

  // Feeds one event directly (the frame's input events arrive through FrameStart).
  void PointerDown(int id, Vector2 screen);
  void PointerMove(int id, Vector2 screen);
  void PointerUp(int id, Vector2 screen);

  // The nearest object from g upwards with an active, enabled component implementing H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* g);
  // Calls H's method on every such component of g; false when g has none.
  template <class H, class F>
  static bool Execute(GameObject* g, F call);

 private:
  struct Slot {
    int id = 0;
    bool down = false;
    bool overUi = false;
    PointerEventData data;
  };
  Slot* Find(int id, bool create);

  World& world_;
  int dragThreshold_ = 10;
  PointerRaycaster3D* raycaster3D_ = nullptr;
  std::array<Slot, 10> slots_{};
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* g) {
  for (Transform* t = g ? &g->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& o = t->GetGameObject();
    if (!o.ActiveInHierarchy()) continue;
    for (const auto& c : o.Components())
      if (c->Enabled() && dynamic_cast<H*>(c.get())) return &o;
  }
  return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* g, F call) {
  if (!g || !g->ActiveInHierarchy()) return false;
  bool any = false;
  // Handlers may add components; walk by index.
  const auto& comps = g->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->Enabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) {
      call(*h);
      any = true;
    }
  }
  return any;
}

}  // namespace engine
