/*
 * Turns queued events into one frame's touches, pressed keys and event list. FrameStart ages the
 * touches and clears the previous lists, then applies the queue in order; events queued later wait
 * for the next call.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/runtime/World.h"

namespace engine {

Input* Input::Current() {
  World* w = World::Current();
  return w ? w->GetSystem<Input>() : nullptr;
}

Touch* Input::Find(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool Input::GetKeyDown(std::string_view key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::FrameStart() {
  // Touches that ended last frame are gone; the rest are stationary until they move.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  keysDown_.clear();
  frameEvents_.clear();

  for (InputEvent e : queued_) {
    if (e.type == InputEventType::Text) {
      frameEvents_.push_back(e);
      continue;
    }
    if (e.type == InputEventType::Key) {
      keysDown_.push_back(e.key);
      frameEvents_.push_back(e);
      continue;
    }
    if (!multiTouch_ && e.pointerId != 0) {
      if (!touches_.empty() && touches_.front().fingerId != e.pointerId) continue;
    }
    // Flips to y up: with a height of 1920, a point 100 pixels from the top becomes 1820.
    e.position.y = screenHeight_ - e.position.y;
    Touch* t = Find(e.pointerId);
    switch (e.type) {
      case InputEventType::Down:
        // This continue ends the whole loop pass, not just the switch, so a rejected event stays
        // out of frameEvents_ too.
        if (!multiTouch_ && !touches_.empty() && !t) continue;
        if (!t) {
          touches_.push_back({e.pointerId, e.position, {}, TouchPhase::Began});
        } else {
          t->position = e.position;
          t->phase = TouchPhase::Began;
        }
        break;
      case InputEventType::Drag:
        if (!t) continue;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that began this frame stays Began; its movement still shows in deltaPosition.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      case InputEventType::Up:
        if (!t) continue;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // The touch stays readable until the next FrameStart removes it. A press and release
        // within one frame show only as Ended here, but frameEvents_ holds both.
        t->phase = TouchPhase::Ended;
        break;
      case InputEventType::Key:
      case InputEventType::Text: break;
    }
    frameEvents_.push_back(e);
  }
  queued_.clear();
}

}  // namespace engine
