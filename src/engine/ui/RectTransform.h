#pragma once
// The layout box of an interface object: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta (or the equivalent offsets). The rectangle and the
// map to canvas space are recomputed only when this box, its transform (scale, z rotation)
// or a parent's box changed; reading them brings them up to date first.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;

struct RectDef {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
};

class RectTransform : public Component {
 public:
  RectTransform() = default;
  explicit RectTransform(const RectDef& def);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { Set(pivot_, v); }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }
  // Lower-left and upper-right corners relative to the anchors; setting one keeps the other.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  void Apply(const RectDef& def);

  // The box in its own space: the pivot at the origin (canvas units).
  Rect GetRect();
  // From this box's space to its canvas's space (canvas units, y up, origin lower left).
  const Affine2& LocalToCanvas();
  Vector2 CanvasPoint(Vector2 local) { return LocalToCanvas().Apply(local); }
  // False when the box has a zero scale.
  bool CanvasToLocal(Vector2 canvasPoint, Vector2& local);
  // A screen point (pixels, y up) in this box's space; false when it has no canvas.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local);
  bool ContainsScreenPoint(Vector2 screen);
  // Corners in canvas space: lower-left, upper-left, upper-right, lower-right.
  void GetCanvasCorners(Vector2 out[4]);

  // The canvas this box is drawn on (the nearest Canvas on it or above it), if any.
  Canvas* GetCanvas();
  RectTransform* ParentRect();
  // Grows each time the rectangle or map is recomputed.
  uint64_t LayoutVersion() const { return layoutVersion_; }
  // Brings the rectangle and map up to date; true when they were recomputed.
  bool Refresh();
  // The drawn look changed (colour, group alpha, replaced mesh) without a layout change.
  void MarkMeshDirty() { meshDirty_ = true; }

  static RectTransform* Of(GameObject& g);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Canvas;
  friend class Graphic;
  friend class CanvasGroup;
  friend class Selectable;

  struct Kid {
    Transform* transform;
    Ref<RectTransform> rect;  // reads as null once that box is destroyed
    bool hadRect;
  };
  void Set(Vector2& field, Vector2 v) {
    if (field == v) return;
    field = v;
    dirty_ = true;
  }
  // The children with their boxes, in child order (synced with the transform's children).
  const std::vector<Kid>& Kids();
  void Compute(const Rect& parentRect, const Affine2& parentMatrix);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};

  Rect rect_;
  Affine2 matrix_;
  bool dirty_ = true;
  bool meshDirty_ = true;
  uint64_t layoutVersion_ = 0;
  uint64_t seenParentVersion_ = ~0ull;
  uint64_t seenTransformVersion_ = ~0ull;
  const RectTransform* seenParent_ = nullptr;
  Transform* parentTransform_ = nullptr;  // the transform parentRect_ was resolved from
  Ref<RectTransform> parentRect_;
  bool parentResolved_ = false;
  std::vector<Kid> kids_;
  Graphic* graphic_ = nullptr;   // the graphic on this object, registered by it
  Canvas* canvas_ = nullptr;     // a Canvas on this object, registered by it
  CanvasGroup* group_ = nullptr; // a CanvasGroup on this object, registered by it
  Selectable* dimmer_ = nullptr; // a widget that dims this subtree while not interactable
};

}  // namespace engine
