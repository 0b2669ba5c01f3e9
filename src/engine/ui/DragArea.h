#pragma once
// Hands an object's pointer events to whoever subscribed (the scene binds a component's
// handlers here): down, up, click, begin drag, drag and end drag, with the event data.
#include "engine/events/Multicast.h"
#include "engine/ui/PointerEventData.h"
#include "engine/object/Component.h"

namespace engine {

class DragArea : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  Multicast<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Fire(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Fire(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Fire(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Fire(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Fire(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Fire(e); }
};

}  // namespace engine
