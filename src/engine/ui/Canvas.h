#pragma once
// The root of an interface tree, drawn over the scene in sorting order. A root canvas covers
// the screen; its scale factor comes from a CanvasScaler on the same object (or is set).
// Each frame the canvas walks its tree once: boxes that changed are recomputed, meshes that
// changed are rebuilt, and the batched mesh is rebuilt only when something did change, so
// a still interface costs one cheap walk and allocates nothing. A nested canvas with
// overrideSorting draws its subtree as its own layer with its own sorting order.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class CanvasScaler;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

struct CanvasDef {
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only
  float scaleFactor = 1;         // used when no CanvasScaler is present
};

class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(const CanvasDef& def) : def_(def) {}

  RenderMode GetRenderMode() const { return def_.renderMode; }
  int SortingOrder() const { return def_.sortingOrder; }
  void SetSortingOrder(int order);
  bool OverrideSorting() const { return def_.overrideSorting; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { def_.scaleFactor = f; }
  bool IsRootCanvas();
  Canvas* RootCanvas();
  // Draws as its own layer: a root canvas, or a nested one with overrideSorting.
  bool IsLayer();

  // The screen in canvas units (screen pixels / scale factor), and the conversions.
  Vector2 CanvasSize() const { return canvasSize_; }
  Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor_; }
  Vector2 CanvasToScreen(Vector2 p) const { return p * scaleFactor_; }
  uint64_t RootVersion() const { return rootVersion_; }
  // Root canvases: takes the screen size and the scaler's factor anew when they changed.
  void UpdateScale();

  // One drawn graphic with the state of the groups above it.
  struct Entry {
    Graphic* graphic;
    float alpha;
    bool blocksRaycasts;
    bool interactable;
    bool operator==(const Entry&) const = default;
  };
  // Graphics of this layer in drawing order (first drawn first), as of the last update.
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<UiDrawBatch>& Batches() const { return batches_; }

  // Root canvases: recomputes what changed in the whole tree (boxes, meshes, batches).
  void UpdateCanvas();
  // Counters for tests and benchmarks: boxes recomputed and batches rebuilt so far.
  long LayoutCount() const { return layoutCount_; }
  long BatchRebuildCount() const { return batchRebuilds_; }

  // Every enabled canvas that is a layer, in drawing order (sorting order, then creation).
  static const std::vector<Canvas*>& Layers();
  // Brings every root canvas up to date now.
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct GroupState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
  };
  void Walk(RectTransform& rt, Canvas* target, GroupState gs);
  void BeginCollect();
  void EndCollect();
  void RebuildBatch();

  CanvasDef def_;
  CanvasScaler* scaler_ = nullptr;
  RectTransform* rect_ = nullptr;
  float scaleFactor_ = 1;
  Vector2 canvasSize_;
  Vector2 seenScreen_{-1, -1};
  int seenScalerVersion_ = -1;
  float seenManualScale_ = -1;
  uint64_t rootVersion_ = 0;
  uint64_t order_ = 0;  // registration order, for equal sorting orders

  std::vector<Entry> entries_, prevEntries_;
  std::vector<UIVertex> vertices_;
  std::vector<UiDrawBatch> batches_;
  std::vector<Canvas*> nested_;  // layers met in the last walk of this root
  bool changed_ = true;
  long layoutCount_ = 0;
  long batchRebuilds_ = 0;
};

}  // namespace engine
