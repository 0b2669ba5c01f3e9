#pragma once
// Draws a mesh with the object's transform, one material for the whole mesh.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;

  Bounds GetBounds() const override;
  void CollectDraws(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "MeshRenderer"; }
};

}  // namespace engine
