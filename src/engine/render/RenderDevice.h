#pragma once
// What the render system asks of a graphics backend: passes into the screen or a render
// texture, draw calls, and read-back. GlRenderDevice is the OpenGL one; NullRenderDevice its
// twin for headless runs, which touches no GPU and draws nothing.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Image.h"

namespace engine {

class RenderTexture;

struct RenderPass {
  RenderTexture* target = nullptr;  // null: the screen
  int targetWidth = 0, targetHeight = 0;
  int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
  bool clearColor = true;
  bool clearDepth = true;
  Color clear = Color::Black();
};

struct PassLighting {
  Color ambient;
  Vector3 lightDirection{0, 0, 1};  // the way the light travels
  Color lightColor = Color::Black();  // black: no light
  // Lit surfaces darken where the shadow map, drawn just before, sees something nearer the light.
  bool shadows = false;
  Matrix4x4 shadowMatrix;  // world to the shadow map's clip space
  float shadowDistance = 0;  // eye depth beyond which nothing is shadowed
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual bool IsNull() const { return false; }
  virtual void BeginPass(const RenderPass& pass, const CameraView& view, const PassLighting& lighting) = 0;
  virtual void Draw(const DrawItem& item) = 0;
  virtual void EndPass() = 0;
  // Rows from the top; false when the texture was never rendered by this device.
  virtual bool ReadPixels(const RenderTexture& rt, Image& out) = 0;
  virtual int DrawCalls() const = 0;

  // The directional light's shadow map: a depth-only pass of the casters, drawn before the
  // camera's pass that samples it. Devices without shadows draw none.
  virtual bool SupportsShadows() const { return false; }
  virtual void BeginShadowPass(const Matrix4x4& /*lightViewProjection*/) {}
  virtual void DrawShadowCaster(const DrawItem& /*item*/) {}
  virtual void EndShadowPass() {}

  // The device that render textures read back through (set by the render system).
  static RenderDevice* Active();
  static void SetActive(RenderDevice* device);
};

class NullRenderDevice final : public RenderDevice {
 public:
  bool IsNull() const override { return true; }
  void BeginPass(const RenderPass&, const CameraView&, const PassLighting&) override {}
  void Draw(const DrawItem&) override { ++draws_; }
  void EndPass() override {}
  bool ReadPixels(const RenderTexture&, Image&) override { return false; }
  int DrawCalls() const override { return draws_; }

 private:
  int draws_ = 0;
};

// The OpenGL 3.3 core device; needs a current context (the window's or an off-screen one).
// Null when the context lacks what it needs (an error is logged).
std::unique_ptr<RenderDevice> CreateGlRenderDevice();

}  // namespace engine
