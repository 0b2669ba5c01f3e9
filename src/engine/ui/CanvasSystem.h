#pragma once
// Brings every canvas up to date after the late updates and draws the layers in sorting
// order through the interface renderer (the null one unless a host sets another).
#include "engine/runtime/System.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class CanvasSystem : public System {
 public:
  void LateFrame() override;
  void Render() override;
  void SuspendedFrame(double) override {
    LateFrame();
    Render();
  }
  // Off: the host draws with DrawAll after the scene (a window draws the scene first).
  void SetAutoDraw(bool on) { autoDraw_ = on; }
  // Not owned; nullptr goes back to the null renderer.
  void SetRenderer(UiRenderer* r) { renderer_ = r ? r : &null_; }
  UiRenderer& Renderer() { return *renderer_; }
  // Draws every layer now (screenshots outside the frame loop).
  void DrawAll();

 private:
  NullUiRenderer null_;
  UiRenderer* renderer_ = &null_;
  bool autoDraw_ = true;
};

}  // namespace engine
