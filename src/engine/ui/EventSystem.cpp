/*
 * Turns the frame's input events into pointer callbacks on scene objects. Each pressed pointer
 * holds a slot from down to up, and its event data carries the press target, drag target and click
 * eligibility between the steps. Interface graphics are tested from the topmost layer down, and
 * the 3D raycaster is asked only when none is hit. Handlers may destroy objects, so targets are
 * fetched again from the event data between callbacks.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) {}
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<EventSystem>() : nullptr;
}

// With create, a free slot is returned but not yet claimed; PointerDown claims it by setting down.
EventSystem::Slot* EventSystem::Find(int id, bool create) {
  for (Slot& s : slots_)
    if (s.down && s.data.pointerId == id) return &s;
  if (!create) return nullptr;
  for (Slot& s : slots_)
    if (!s.down) return &s;
  return nullptr;  // more fingers than slots: ignored
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  for (const Slot& s : slots_)
    if (s.down && s.data.pointerId == pointerId) return &s.data;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const Slot& s : slots_)
    if (s.down && s.data.pointerId == pointerId) return s.overUi;
  return false;
}

RaycastResult EventSystem::Raycast(Vector2 screen) {
  RaycastResult r;
  const std::vector<Canvas*>& layers = Canvas::Layers();
  // Counts down with the test before the decrement, so the unsigned index can't wrap. Both loops
  // run against drawing order, which makes the last drawn graphic the first hit.
  for (size_t li = layers.size(); li-- > 0;) {
    Canvas* c = layers[li];
    if (c->GetRenderMode() == RenderMode::WorldSpace) continue;
    // Nested layers have their graphics in the root's units, so the root does the conversion.
    const Vector2 p = c->RootCanvas()->ScreenToCanvas(screen);
    const std::vector<Canvas::Entry>& entries = c->Entries();
    for (size_t i = entries.size(); i-- > 0;) {
      const Canvas::Entry& e = entries[i];
      Graphic* g = e.graphic;
      if (!e.blocksRaycasts || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
      if (!g->Raycast(p)) continue;
      r.gameObject = &g->GetGameObject();
      r.sortingOrder = c->SortingOrder();
      return r;
    }
  }
  if (raycaster3D_) raycaster3D_->Raycast(screen, r);
  return r;
}

// Events are handled one by one in list order, so a press and release within the same frame still
// make a click.
void EventSystem::FrameStart() {
  Input* input = world_.GetSystem<Input>();
  if (!input) return;
  for (const InputEvent& e : input->FrameEvents()) {
    switch (e.type) {
      case InputEventType::Down: PointerDown(e.pointerId, e.position); break;
      case InputEventType::Drag: PointerMove(e.pointerId, e.position); break;
      case InputEventType::Up: PointerUp(e.pointerId, e.position); break;
      default: break;
    }
  }
}

void EventSystem::PointerDown(int id, Vector2 screen) {
  if (Slot* old = Find(id, false)) PointerUp(id, old->data.position);  // a lost release
  Slot* s = Find(id, true);
  if (!s) return;
  // Brings boxes and entries up to date first, because Raycast reads the entries of the last
  // canvas update.
  Canvas::ForceUpdateCanvases();
  s->down = true;
  PointerEventData& d = s->data;
  d = PointerEventData{};
  d.pointerId = id;
  d.position = screen;
  d.pressPosition = screen;
  d.eligibleForClick = true;
  d.pointerCurrentRaycast = Raycast(screen);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
  // A hit from the 3D raycaster on an object without a RectTransform doesn't count as being over
  // the interface.
  s->overUi = hit && RectTransform::Of(*hit) != nullptr;
  d.rawPointerPress = hit;

  // Without a pointer-down handler the click handler becomes the press target, so a widget that
  // only handles clicks can still match on release.
  GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
  if (press) Execute<IPointerDownHandler>(press, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
  else press = GetEventHandler<IPointerClickHandler>(hit);
  d.pointerPress = press;
  d.clickCount = 1;
  GameObject* drag = GetEventHandler<IDragHandler>(hit);
  d.pointerDrag = drag;
  if (drag) Execute<IInitializePotentialDragHandler>(drag, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::PointerMove(int id, Vector2 screen) {
  Slot* s = Find(id, false);
  if (!s) return;
  PointerEventData& d = s->data;
  d.delta = screen - d.position;
  d.position = screen;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  if (!d.dragging) {
    const float t = static_cast<float>(dragThreshold_);
    // Compares squares to avoid a root, measured from the press position so slow movement adds up.
    // With a threshold of 10, a move of (6, 8) reaches 100 and starts the drag.
    if ((screen - d.pressPosition).SqrMagnitude() < t * t) return;
    d.dragging = true;
    // Once a drag begins the press can no longer become a click, even if the pointer returns to
    // its start.
    d.eligibleForClick = false;
    Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
  }
  // Fetched again because the begin-drag handler may have destroyed the object. The move that
  // starts a drag also delivers the first OnDrag.
  if (d.dragging && (drag = d.pointerDrag.Get()))
    Execute<IDragHandler>(drag, [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int id, Vector2 screen) {
  Slot* s = Find(id, false);
  if (!s) return;
  PointerEventData& d = s->data;
  d.delta = screen - d.position;
  d.position = screen;
  Canvas::ForceUpdateCanvases();
  d.pointerCurrentRaycast = Raycast(screen);
  GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
  GameObject* press = d.pointerPress.Get();
  if (press) Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the release to resolve to the same handler object as the press: pressing one
  // button and releasing over another clicks neither.
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
  press = d.pointerPress.Get();
  if (press && press == clickTarget && d.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // End of drag comes after pointer up and click, and dragging is still true while those handlers
  // run.
  if (d.dragging)
    if (GameObject* drag = d.pointerDrag.Get())
      Execute<IEndDragHandler>(drag, [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  // Frees the slot last, so Pointer() still finds this pointer's data during the callbacks above.
  s->down = false;
  s->overUi = false;
}

}  // namespace engine
