/*
 * Keeps a graphic's vertices in two buffers: mesh_, which PopulateMesh fills and the modifiers
 * edit, and drawn_, which is what gets shown. Changes to colour, modifiers or box size only set a
 * dirty flag; Rebuild then generates the stream, runs the modifiers in the order they were added
 * and copies the result to drawn_.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::Rect() {
  if (!rect_) {
    RectTransform* r = RectTransform::Of(GetGameObject());
    rect_ = r ? r : GetGameObject().AddComponent<RectTransform>();
  }
  return *rect_.Get();
}

Canvas* Graphic::GetCanvas() { return Rect().GetCanvas(); }

void Graphic::Awake() {
  Rect().graphic_ = this;
}

void Graphic::OnDestroy() {
  // Another graphic may have registered on the same box since, and its pointer must stay.
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

void Graphic::OnEnable() { Touch(); }
void Graphic::OnDisable() { Touch(); }

void Graphic::Touch() {
  if (rect_) rect_->MarkMeshDirty();
}

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  Touch();
}

void Graphic::Rebuild() {
  verticesDirty_ = false;
  meshReplaced_ = false;
  mesh_.clear();
  PopulateMesh(mesh_);
  for (IMeshModifier* m : modifiers_) m->ModifyMesh(*this, mesh_);
  // A modifier that called SetMesh in the loop has already filled drawn_; copying the full stream
  // would undo it.
  if (!meshReplaced_) drawn_.assign(mesh_.begin(), mesh_.end());
  Touch();
}

void Graphic::SetMesh(const std::vector<UIVertex>& stream) {
  drawn_.assign(stream.begin(), stream.end());
  meshReplaced_ = true;
  Touch();
}

void Graphic::AddMeshModifier(IMeshModifier* m) {
  if (std::find(modifiers_.begin(), modifiers_.end(), m) == modifiers_.end()) modifiers_.push_back(m);
  SetVerticesDirty();
}

void Graphic::RemoveMeshModifier(IMeshModifier* m) {
  std::erase(modifiers_, m);
  SetVerticesDirty();
}

void Graphic::OnRectRefreshed() {
  const Vector2 size = Rect().GetRect().Size();
  // A box that only moved keeps its mesh, as vertices depend on the size here.
  if (size == seenSize_) return;
  seenSize_ = size;
  SetVerticesDirty();
}

bool Graphic::Raycast(Vector2 canvasPoint) {
  Vector2 local;
  if (!Rect().CanvasToLocal(canvasPoint, local)) return false;
  return Rect().GetRect().Contains(local);
}

}  // namespace engine
