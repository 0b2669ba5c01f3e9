/*
 * Renders a canvas system into an owned texture and copies the pixels back. Init lends the system
 * a renderer built on the GL device, and Shoot needs that device, returning an empty image without
 * it. The destructor calls the system again, so the system must outlive the shooter.
 */
#include "CanvasShooter.h"

#include <cstdlib>

#include "engine/render/Png.h"
#include "engine/ui/Canvas.h"

namespace test {

CanvasShooter::~CanvasShooter() {
  if (canvases_) canvases_->SetRenderer(nullptr);
}

bool CanvasShooter::Init(engine::CanvasSystem& canvases) {
  if (!context_.Create()) return false;
  device_ = engine::CreateGlRenderDevice();
  if (!device_) return false;
  renderer_ = std::make_unique<engine::DeviceUiRenderer>(*device_);
  renderer_->SetTarget(&target_);
  canvases_ = &canvases;
  canvases.SetRenderer(renderer_.get());
  return true;
}

engine::Image CanvasShooter::Shoot(const engine::Color& clearColor, const std::string& png) {
  engine::Image img;
  if (!device_) return img;
  engine::RenderPass clear;
  clear.target = &target_;
  clear.targetWidth = clear.viewportWidth = width_;
  clear.targetHeight = clear.viewportHeight = height_;
  clear.clear = clearColor;
  device_->BeginPass(clear, engine::CameraView{}, engine::PassLighting{});
  device_->EndPass();
  // Layout is brought up to date first, so changes made since the last frame show in the picture.
  engine::Canvas::ForceUpdateCanvases();
  canvases_->DrawAll();
  device_->ReadPixels(target_, img);
  if (const char* dir = std::getenv("THUNK_SCREENSHOTS")) engine::Png::Write(std::string(dir) + "/" + png, img);
  return img;
}

}  // namespace test
