#pragma once
// Base of every component that draws: enabled with the component, hidden without disabling,
// with materials that can be swapped, a sorting order for blended draws, and world bounds.
// Enabled renderers sit in one list that the render system walks each frame.
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"
#include "engine/object/Component.h"

namespace engine {

class Renderer : public Component, public ColorTarget {
 public:
  ~Renderer() override;

  // Drawn only while active, enabled and not hidden.
  bool Hidden() const { return hidden_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool IsVisible() const { return !hidden_ && IsActiveAndEnabled(); }

  int sortingOrder = 0;

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
  std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of material 0, made on the first call (a default one if none).
  Material& MaterialInstance();

  // World-space box around what it draws.
  virtual Bounds GetBounds() const = 0;
  // Appends this frame's draws for one camera; the view lets billboards face it.
  virtual void CollectDraws(const CameraView& view, DrawList& out) = 0;

  // The colour of material 0 (made an instance on write).
  Color GetColor() const override;
  void SetColor(const Color& c) override;

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled renderer of every world, in enable order.
  static const std::vector<Renderer*>& All();

 protected:
  // A draw of mesh with material, sorted by this renderer's order and its depth at `at`.
  DrawItem MakeDrawItem(const Mesh* mesh, const Material* material, const Vector3& at, const CameraView& view) const {
    DrawItem item;
    item.mesh = mesh;
    item.material = material;
    item.sortingOrder = sortingOrder;
    item.distance = Vector3::Dot(at - view.position, view.forward);
    return item;
  }

  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsInstance_ = false;

 private:
  bool hidden_ = false;
  int listIndex_ = -1;
};

}  // namespace engine
