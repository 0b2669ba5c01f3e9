/*
 * Turns a mesh and the object's transform into at most one draw item per camera, and into world
 * bounds through the same model matrix.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"

namespace engine {

namespace {
Matrix4x4 ModelOf(const Transform& t) { return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()); }
}  // namespace

Bounds MeshRenderer::GetBounds() const {
  if (!mesh) return {GetTransform().Position(), {}};
  return mesh->LocalBounds().Transformed(ModelOf(GetTransform()));
}

void MeshRenderer::CollectDraws(const CameraView& view, DrawList& out) {
  // Only the first material slot is drawn. The render system reads the material of each collected
  // item, so a null one must stop here.
  if (!mesh || mesh->indices.empty() || materials_.empty() || !materials_[0]) return;
  DrawItem item = MakeDrawItem(mesh.get(), materials_[0].get(), GetTransform().Position(), view);
  item.model = ModelOf(GetTransform());
  out.push_back(item);
}

}  // namespace engine
