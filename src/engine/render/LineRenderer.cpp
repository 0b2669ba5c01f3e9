/*
 * Turns a list of points into a camera-facing strip of triangles and queues it for drawing.
 * CollectDraws moves the points to world space, derives a width, colour and u for each, and passes
 * them to BuildRibbon, which refills the mesh for that view. The strip depends on where the camera
 * is, so it is rebuilt on each call that has enough points and a material. Update only shifts the
 * material's texture offset and leaves the geometry alone.
 */
#include "engine/render/LineRenderer.h"

#include "engine/runtime/Time.h"
#include "engine/object/GameObject.h"

namespace engine {

void BuildRibbon(Mesh& mesh, const Vector3* p, const float* widths, const Color* colors, const float* us, int count,
                 const CameraView& view) {
  mesh.Clear();
  // One point has no direction to span. Changed still runs, so the emptied mesh gets new bounds
  // and a new version.
  if (count < 2) {
    mesh.Changed();
    return;
  }
  for (int i = 0; i < count; ++i) {
    // An inner point takes its direction from both neighbours, which smooths the joint; the ends
    // use their single segment.
    const Vector3 a = p[i > 0 ? i - 1 : i], b = p[i < count - 1 ? i + 1 : i];
    Vector3 tangent = (b - a).Normalized();
    const Vector3 toEye = view.orthographic ? -view.forward : (view.position - p[i]).Normalized();
    Vector3 side = Vector3::Cross(tangent, toEye).Normalized();
    // A line running straight at the eye gives a cross product near zero, which would collapse the
    // width, so the camera's up stands in.
    if (side.SqrMagnitude() < 1e-8f) side = view.up;
    const Vector3 half = side * (widths[i] * 0.5f);
    mesh.positions.push_back(p[i] - half);
    mesh.positions.push_back(p[i] + half);
    mesh.uvs.push_back({us[i], 0});
    mesh.uvs.push_back({us[i], 1});
    mesh.colors.push_back(colors[i]);
    mesh.colors.push_back(colors[i]);
    mesh.normals.push_back(toEye);
    mesh.normals.push_back(toEye);
    if (i > 0) {
      // Each point adds two vertices, so k is this point's first. For i = 1, k is 2 and the
      // triangles are 0, 1, 3 and 0, 3, 2.
      const auto k = static_cast<uint32_t>(i * 2);
      mesh.indices.insert(mesh.indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
  }
  mesh.Changed();
}

LineRenderer::LineRenderer() {
  materials_.push_back(Material::Create({.name = "Line", .lit = false, .blend = BlendMode::Alpha, .doubleSided = true}));
  ownsInstance_ = true;
}

Vector2 LineRenderer::TextureOffset() const { return materials_.empty() || !materials_[0] ? Vector2{} : materials_[0]->TextureOffset(); }

void LineRenderer::SetTextureOffset(Vector2 offset) {
  if (!materials_.empty() && materials_[0]) materials_[0]->SetTextureOffset(offset);
}

void LineRenderer::Update() {
  if (textureScrollSpeed.x == 0 && textureScrollSpeed.y == 0) return;
  Vector2 o = TextureOffset() + textureScrollSpeed * static_cast<float>(Time::DeltaTime());
  // Keep the offset small so float precision holds over long runs.
  o.x -= static_cast<float>(static_cast<int>(o.x));
  // The cast truncates toward zero, so 1.25 becomes 0.25 and -1.25 becomes -0.25.
  o.y -= static_cast<float>(static_cast<int>(o.y));
  SetTextureOffset(o);
}

Bounds LineRenderer::GetBounds() const {
  if (positions_.empty()) return {GetTransform().Position(), {}};
  const Transform& t = GetTransform();
  auto world = [&](const Vector3& p) { return useWorldSpace ? p : t.TransformPoint(p); };
  Vector3 lo = world(positions_[0]), hi = lo;
  for (const Vector3& q : positions_) {
    const Vector3 w = world(q);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  // The ribbon reaches half its width to either side of a point, in a direction that varies with
  // the camera, so every axis is padded.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  return Bounds::FromMinMax(lo - Vector3{pad, pad, pad}, hi + Vector3{pad, pad, pad});
}

void LineRenderer::CollectDraws(const CameraView& view, DrawList& out) {
  const int n = PositionCount();
  if (n < 2 || materials_.empty() || !materials_[0]) return;
  // Per-point scratch in fixed-size chunks would complicate little lines; these vectors keep
  // their capacity, so a steady line allocates nothing.
  static thread_local std::vector<Vector3> pts;
  static thread_local std::vector<float> widths, us;
  static thread_local std::vector<Color> colors;
  pts.resize(static_cast<size_t>(n));
  widths.resize(static_cast<size_t>(n));
  us.resize(static_cast<size_t>(n));
  colors.resize(static_cast<size_t>(n));
  const Transform& t = GetTransform();
  float length = 0;
  for (int i = 0; i < n; ++i) {
    pts[static_cast<size_t>(i)] = useWorldSpace ? positions_[static_cast<size_t>(i)] : t.TransformPoint(positions_[static_cast<size_t>(i)]);
    if (i > 0) length += Vector3::Distance(pts[static_cast<size_t>(i)], pts[static_cast<size_t>(i - 1)]);
    // Holds the distance from the start for now; the next loop needs the total length before it
    // can turn this into u.
    us[static_cast<size_t>(i)] = length;
  }
  for (int i = 0; i < n; ++i) {
    const float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    widths[static_cast<size_t>(i)] = startWidth + (endWidth - startWidth) * f;
    colors[static_cast<size_t>(i)] = {startColor.r + (endColor.r - startColor.r) * f, startColor.g + (endColor.g - startColor.g) * f,
                                      startColor.b + (endColor.b - startColor.b) * f, startColor.a + (endColor.a - startColor.a) * f};
    // Over a length of 4, tiling 0.5 ends at u = 2. With tiling 0, a point at distance 1 gets
    // 0.25, and a line of no length gets 0 instead of dividing by zero.
    us[static_cast<size_t>(i)] = textureTiling > 0 ? us[static_cast<size_t>(i)] * textureTiling : (length > 0 ? us[static_cast<size_t>(i)] / length : 0);
  }
  BuildRibbon(mesh_, pts.data(), widths.data(), colors.data(), us.data(), n, view);
  DrawItem item = MakeDrawItem(&mesh_, materials_[0].get(), GetBounds().center, view);
  out.push_back(item);
}

}  // namespace engine
