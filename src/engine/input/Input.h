#pragma once
// Touch and key state for the current frame. Hosts queue events; at the start of each frame
// they are applied in order. The mouse acts as touch 0. Positions read back with y up, from
// the bottom-left corner, as game code expects.
#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/System.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // y up
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input : public System {
 public:
  static Input* Current();  // the input system of the current world, if any

  void Queue(const InputEvent& e) { queued_.push_back(e); }
  void FrameStart() override;
  void SuspendedFrame(double) override {
    FrameStart();
  }

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
  bool GetKeyDown(std::string_view key) const;
  bool BackKeyDown() const { return GetKeyDown("Escape"); }
  // Events applied this frame, in order (positions y up), for the interface's event system.
  const std::vector<InputEvent>& FrameEvents() const { return frameEvents_; }

  // Pixels a pointer must move before a press becomes a drag (the interface's event system
  // reads it).
  int DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(int pixels) { dragThreshold_ = pixels; }

  void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }
  bool MultiTouchEnabled() const { return multiTouch_; }
  void SetScreenHeight(float h) { screenHeight_ = h; }

 private:
  Touch* Find(int id);

  std::vector<InputEvent> queued_;
  std::vector<InputEvent> frameEvents_;
  std::vector<Touch> touches_;
  std::vector<std::string> keysDown_;
  bool multiTouch_ = true;
  int dragThreshold_ = 10;
  float screenHeight_ = 1920;
};

}  // namespace engine
