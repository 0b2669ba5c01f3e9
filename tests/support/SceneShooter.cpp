/*
 * Adds a render system on an off-screen GL device to a world and captures its frames on request.
 * The world holds the system; render_ only points to it and stays null when Init fails, which
 * makes Shoot return false. A PNG is written only after a successful capture.
 */
#include "SceneShooter.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/render/Png.h"
#include "engine/runtime/Application.h"

namespace test {

bool SceneShooter::Init(engine::World& world, int width, int height, int dpi) {
  engine::Application::SetScreen(width, height, dpi);
  if (!context_.Create()) return false;
  auto device = engine::CreateGlRenderDevice();
  if (!device) return false;
  render_ = world.AddSystem<engine::RenderSystem>(world, std::move(device));
  render_->SetAutoRender(false);
  render_->SetScreenSize(width, height);
  return true;
}

bool SceneShooter::Shoot(engine::Image& out, const std::string& png) {
  if (!render_ || !render_->CaptureScreen(out)) return false;
  if (const char* folder = std::getenv("THUNK_SCREENSHOTS")) engine::Png::Write(std::string(folder) + "/" + png, out);
  return true;
}

}  // namespace test
