#pragma once
// Base of everything an interface draws (images, texts): a colour, whether pointers hit it,
// and a mesh rebuilt only when marked dirty. Mesh modifiers on the graphic may rewrite the
// stream after each rebuild, or replace what is drawn later with SetMesh (a letter-by-letter
// reveal keeps the full stream and hands over a growing part of it).
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/render/ColorTarget.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  // Called after every rebuild of the graphic's mesh with its triangle stream (six
  // vertices per quad); may change it in place or call graphic.SetMesh.
  virtual void ModifyMesh(Graphic& graphic, std::vector<UIVertex>& stream) = 0;
};

// A colour target, so animation clips can drive its colour channels and alpha.
class Graphic : public Component, public ColorTarget {
 public:
  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override;
  float Alpha() const { return color_.a; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform& Rect();
  Canvas* GetCanvas();

  void SetVerticesDirty();
  bool VerticesDirty() const { return verticesDirty_; }
  // Regenerates the mesh now (the canvas does this for dirty graphics before drawing).
  void Rebuild();
  // Replaces the drawn vertices until the next rebuild.
  void SetMesh(const std::vector<UIVertex>& stream);
  const std::vector<UIVertex>& DrawnVertices() const { return drawn_; }
  void AddMeshModifier(IMeshModifier* m);
  void RemoveMeshModifier(IMeshModifier* m);

  // True when a point in canvas units falls inside the box.
  virtual bool Raycast(Vector2 canvasPoint);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void PopulateMesh(std::vector<UIVertex>& out) = 0;
  // The box was recomputed; by default the mesh is rebuilt when its size changed.
  virtual void OnRectRefreshed();
  void Touch();

  Color color_ = Color::White();
  bool raycastTarget_ = true;

 private:
  friend class Canvas;
  Ref<RectTransform> rect_;
  std::vector<UIVertex> mesh_;
  std::vector<UIVertex> drawn_;
  std::vector<IMeshModifier*> modifiers_;
  bool verticesDirty_ = true;
  bool meshReplaced_ = false;
  Vector2 seenSize_{-1, -1};
};

}  // namespace engine
