#pragma once
// Draws the world in the frame loop's render phase: every enabled camera of the world, by
// depth, into the screen or its render texture; opaque draws first, then blended ones by
// sorting order and from far to near. Owns the device: the OpenGL one in a window or for an
// off-screen screenshot, the null one in headless runs (which then draws nothing).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/runtime/System.h"

namespace engine {

class Camera;
class RenderTexture;
class World;

class RenderSystem final : public System {
 public:
  RenderSystem(World& world, std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;

  // Draws a frame into the screen each Render phase when on (a window); off in headless
  // runs, which render only on request.
  void SetAutoRender(bool on) { autoRender_ = on; }
  // Drawn over every screen image after the cameras (the interface), into the same target
  // (nullptr: the screen) with its size in pixels.
  using Overlay = std::function<void(RenderTexture* target, int width, int height)>;
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  // The screen's size in pixels (the window's drawable); defaults to Application's screen.
  void SetScreenSize(int width, int height);

  void Render() override;
  void SuspendedFrame(double) override {
    Render();
  }
  // Renders one camera now into its own target (explicit renders, disabled cameras too).
  void RenderCamera(Camera& camera);
  // Renders every screen camera into an off-screen image of the screen's size.
  bool CaptureScreen(Image& out);
  // CaptureScreen written as a PNG; false and an error logged on failure.
  bool Screenshot(const std::string& path);

  RenderDevice& Device() { return *device_; }
  bool IsNull() const { return device_->IsNull(); }
  // Frees the device's GPU objects while its context still exists; the system then draws
  // through a null device.
  void ShutdownDevice();
  // Draw calls issued in the last rendered frame.
  int LastFrameDraws() const { return lastFrameDraws_; }

 private:
  void RenderScreen(RenderTexture* redirect);
  Overlay overlay_;
  void DrawCamera(Camera& camera, RenderTexture* target, int targetW, int targetH);
  void CollectVisible(const Camera& camera);

  World& world_;
  std::unique_ptr<RenderDevice> device_;
  std::vector<Camera*> cameras_;
  DrawList draws_;
  DrawList blended_;
  std::unique_ptr<RenderTexture> captureTarget_;
  int screenWidth_ = 0, screenHeight_ = 0;
  int lastFrameDraws_ = 0;
  bool autoRender_ = true;
  bool warnedNoCamera_ = false;
};

}  // namespace engine
