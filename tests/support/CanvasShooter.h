#pragma once
// Draws a world's canvases off-screen through the OpenGL device into a render texture and
// reads the picture back. Shots are also written as PNGs to the folder THUNK_SCREENSHOTS
// names, when set.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/DeviceUiRenderer.h"

namespace test {

class CanvasShooter {
 public:
  CanvasShooter(int width, int height) : target_(width, height), width_(width), height_(height) {}
  ~CanvasShooter();

  // Creates the context and the device and draws the canvases of this system; false when
  // there is no off-screen OpenGL.
  bool Init(engine::CanvasSystem& canvases);
  // Clears to the colour, draws every canvas and reads the picture back.
  engine::Image Shoot(const engine::Color& clear, const std::string& png);

 private:
  engine::OffscreenContext context_;
  std::unique_ptr<engine::RenderDevice> device_;
  std::unique_ptr<engine::DeviceUiRenderer> renderer_;
  engine::CanvasSystem* canvases_ = nullptr;
  engine::RenderTexture target_;
  int width_, height_;
};

}  // namespace test
