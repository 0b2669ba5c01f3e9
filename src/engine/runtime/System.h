#pragma once
// An engine service driven by the frame loop (input, physics, animation, rendering, audio).
// The world calls each hook once per frame, or per fixed step, in the order systems were added.

namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void FrameStart() {}              // before starts and fixed steps: input events
  virtual void FixedStep(double /*dt*/) {}  // after the fixed updates of one step
  virtual void AfterUpdate() {}             // after updates, before task resumption
  virtual void LateFrame() {}               // after late updates: animation, layout
  virtual void Render() {}
  // The whole frame while the world is suspended (a full-screen layer of the platform over
  // the scene): systems that keep that layer alive (input, pointers, canvases, drawing, the
  // platform's services) do their part; the rest wait. dt: real seconds.
  virtual void SuspendedFrame(double /*dt*/) {}
};

}  // namespace engine
