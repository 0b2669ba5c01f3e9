#pragma once
// A polyline drawn as a flat ribbon facing the camera, with a width from start to end, a
// colour from start to end, and a texture that repeats along the line and can scroll
// (material texture offset, advanced each frame by `textureScrollSpeed` per second).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer();

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  Vector2 textureScrollSpeed{0, 0};  // texture offset change per second
  float textureTiling = 1;           // texture repeats per world unit of length; 0 stretches once

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  Vector3 GetPosition(int i) const { return positions_.at(static_cast<size_t>(i)); }
  void SetPosition(int i, const Vector3& p) { positions_.at(static_cast<size_t>(i)) = p; }
  void SetPositions(const std::vector<Vector3>& p) { positions_ = p; }
  // The scrolling offset of material 0's texture.
  Vector2 TextureOffset() const;
  void SetTextureOffset(Vector2 offset);

  void Update() override;
  Bounds GetBounds() const override;
  void CollectDraws(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "LineRenderer"; }

 private:
  std::vector<Vector3> positions_;
  Mesh mesh_;
};

// Builds a camera-facing ribbon through points (world space) into a mesh; shared by lines
// and trails. widths and colours are per point; uvs run u along the length.
void BuildRibbon(Mesh& mesh, const Vector3* points, const float* widths, const Color* colors, const float* us, int count,
                 const CameraView& view);

}  // namespace engine
