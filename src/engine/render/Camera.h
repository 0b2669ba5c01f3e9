#pragma once
// A view of the scene: perspective (vertical field of view in degrees) or orthographic
// (half-height in world units), near and far planes (an orthographic near plane may be
// negative), a clear colour, a draw order among cameras, a layer mask, and either the screen
// or a render texture as its target. Screen points are pixels from the bottom-left corner of
// the target; their z is the distance in front of the camera in world units.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/render/DrawItem.h"
#include "engine/object/Component.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;  // fractions of the target
};

class Camera : public Component {
 public:
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;  // lower draws first
  uint32_t cullingMask = 0xffffffffu;  // bit n draws objects of layer n
  ViewportRect rect;

  RenderTexture* TargetTexture() const { return target_; }
  void SetTargetTexture(RenderTexture* rt) { target_ = rt; }
  // Width over height; a fixed aspect when set above zero, else the target's.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  int PixelWidth() const;   // of the viewport on its target
  int PixelHeight() const;

  Matrix4x4 WorldToCameraMatrix() const;  // right-handed eye space looking down -z
  Matrix4x4 ProjectionMatrix() const;
  CameraView View() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Renders this camera now into its target, even while it is disabled.
  void Render();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Camera"; }

  // The first enabled camera tagged "MainCamera" in the current world, or null.
  static Camera* Main();
  // Every enabled camera of every world.
  static const std::vector<Camera*>& All();

 private:
  RenderTexture* target_ = nullptr;
  float aspect_ = 0;
  bool listed_ = false;
};

}  // namespace engine
