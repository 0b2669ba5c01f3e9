#pragma once
// The desktop window with an OpenGL 3.3 core context. Translates the device's events into
// our own: the mouse acts as touch 0, real fingers take the smallest free touch id (the first
// finger is touch 0 too), typed text arrives as text events, Escape is the back key. While open
// it serves the system clipboard.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// What the window saw since the last poll besides pointer and key events.
struct WindowEvents {
  std::vector<InputEvent> input;
  bool quit = false;
  int focusChanges = 0;  // count of changes this poll
  bool focused = true;   // focus after the last change
  bool minimized = false;
  bool restored = false;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a window of the given size in pixels; false and an error logged on failure.
  bool Open(const std::string& title, int width, int height);
  bool IsOpen() const;
  // Pixels of the window's drawable (may differ from the logical size on high-density screens).
  int DrawableWidth() const;
  int DrawableHeight() const;
  float Dpi() const;

  WindowEvents Poll();
  // Fills the drawable with one colour (until a renderer draws the frame).
  void Clear(float r, float g, float b);
  void Present();
  // Seconds since the window opened, from the real clock.
  double Seconds() const;
  // Sleeps until Seconds() reaches the given time (returns at once when it has).
  void SleepUntil(double seconds) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
