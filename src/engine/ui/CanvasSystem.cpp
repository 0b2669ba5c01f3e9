/*
 * Updates all root canvases late in the frame, then draws the layers in order, either
 * automatically or when the host asks.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasSystem::LateFrame() { Canvas::ForceUpdateCanvases(); }

void CanvasSystem::Render() {
  if (autoDraw_) DrawAll();
}

void CanvasSystem::DrawAll() {
  const Vector2 screen{static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
  for (Canvas* c : Canvas::Layers()) {
    // World-space canvases and layers without vertices are not passed to the renderer.
    if (c->GetRenderMode() == RenderMode::WorldSpace || c->Vertices().empty()) continue;
    renderer_->DrawCanvas(*c, screen);
  }
}

}  // namespace engine
