/*
 * Keeps the shared list of enabled cameras and converts points between world, viewport and screen.
 * A world point goes through the eye and clip spaces to viewport fractions, then to pixels; the
 * way back builds a ray from the inverted matrices and walks along it to the wanted depth.
 * Matrices are rebuilt on each call from the transform and the public fields, so a change to
 * either shows at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/object/GameObject.h"

namespace engine {
namespace {
std::vector<Camera*>& List() {
  // Never destroyed: resources held by other statics are released at exit too.
  static auto* list = new std::vector<Camera*>;
  return *list;
}
}  // namespace

// The qualified call runs this class's version without virtual dispatch, so the list keeps no
// pointer to a destroyed camera.
Camera::~Camera() { Camera::OnDisable(); }

void Camera::OnEnable() {
  // The flag keeps a repeated enable from listing the camera twice.
  if (!listed_) List().push_back(this);
  listed_ = true;
}

void Camera::OnDisable() {
  if (listed_) std::erase(List(), this);
  listed_ = false;
}

const std::vector<Camera*>& Camera::All() { return List(); }

Camera* Camera::Main() {
  World* w = World::Current();
  // The list is in the order of enabling, so among several tagged cameras the one enabled earliest
  // wins.
  for (Camera* c : List())
    if (&c->GetWorld() == w && c->GetGameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::PixelWidth() const {
  const int w = target_ ? target_->Width() : Application::ScreenWidth();
  // At least one pixel, so Aspect and the screen conversions never divide by zero. Half pixels
  // round up: 1279 wide at 0.5 gives 640.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * rect.width)));
}

int Camera::PixelHeight() const {
  const int h = target_ ? target_->Height() : Application::ScreenHeight();
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * rect.height)));
}

float Camera::Aspect() const {
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  // The transform's scale is left out, so a scaled parent does not stretch the picture. A point 5
  // units ahead ends at eye z -5.
  const Transform& t = GetTransform();
  // Our frame is left-handed (forward +z); eye space looks down -z, so mirror z.
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  // A perspective near plane at zero or below would break the projection, so it is raised; the
  // orthographic branch passes its plane unchanged.
  return Matrix4x4::Perspective(fieldOfView, aspect, std::max(nearClipPlane, 1e-4f), farClipPlane);
}

CameraView Camera::View() const {
  CameraView v;
  v.view = WorldToCameraMatrix();
  v.projection = ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Transform& t = GetTransform();
  v.position = t.Position();
  v.forward = t.Forward();
  v.up = t.Up();
  v.right = t.Right();
  v.orthographic = orthographic;
  return v;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 eye = WorldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = ProjectionMatrix() * Vector4{eye.x, eye.y, eye.z, 1};
  // Keeps the division finite for points level with the camera, where w is near zero.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Maps -1..1 to 0..1, so clip x 0 gives 0.5. The z returned is the distance in front, negative
  // for points behind the camera.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // A point at eye depth viewport.z on the ray through the viewport point.
  const Ray r = ViewportPointToRay(viewport);
  // The cosine between ray and forward axis turns depth into length along the ray: from a near
  // plane at 0.3 to depth 10 with a cosine of 0.5, the walk is 9.7 / 0.5 = 19.4 units.
  const float along = Vector3::Dot(r.direction, GetTransform().Forward());
  if (orthographic) {
    const Vector3 onNear = r.origin;
    const float nearDepth = Vector3::Dot(onNear - GetTransform().Position(), GetTransform().Forward());
    return onNear + r.direction * ((viewport.z - nearDepth) / std::max(along, 1e-6f));
  }
  const float originDepth = Vector3::Dot(r.origin - GetTransform().Position(), GetTransform().Forward());
  return r.origin + r.direction * ((viewport.z - originDepth) / std::max(along, 1e-6f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // Undoes projection and view together, then takes the same viewport point on the near (-1) and
  // far (1) planes. The ray starts on the near plane, not at the camera, and viewport.z is
  // ignored.
  const Matrix4x4 inv = (ProjectionMatrix() * WorldToCameraMatrix()).Inverse();
  const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
  const Vector3 nearP = inv.MultiplyPoint({nx, ny, -1});
  const Vector3 farP = inv.MultiplyPoint({nx, ny, 1});
  return {nearP, (farP - nearP).Normalized()};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(
      {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), 0});
}

void Camera::Render() {
  // Does nothing in a world without a render system.
  if (RenderSystem* system = GetWorld().GetSystem<RenderSystem>()) system->RenderCamera(*this);
}

}  // namespace engine
