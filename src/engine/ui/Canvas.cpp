/*
 * Turns a tree of rects into batched vertices for each canvas layer. Enabled canvases sit in a
 * shared registry that is sorted lazily when the layers are asked for. Updating a root settles the
 * scale first, then walks the tree to refresh boxes and collect entries into the current layer,
 * and finally rebuilds the batches of layers whose entries or meshes changed. Nested layers are
 * filled during their root's walk, so they are not updated on their own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/base/Statics.h"
#include "engine/runtime/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {
// Clearing sorted postpones the sort to the next Layers() call, so several changes cost one sort.
struct Registry {
  std::vector<Canvas*> layers;
  bool sorted = true;
  uint64_t nextOrder = 0;
};
Registry& Reg() {
  static Registry r;
  return r;
}
// The comma expression makes the registration run during static initialisation; the registered
// function empties the registry and restarts the creation order at 0.
const bool registered = (Statics::Register([] { Reg() = Registry{}; }), true);
}  // namespace

void Canvas::Awake() {
  scaler_ = GetComponent<CanvasScaler>();
  rect_ = RectTransform::Of(GetGameObject());
  if (!rect_) rect_ = GetGameObject().AddComponent<RectTransform>();
  // The back pointer lets the walk and the root search find a canvas from its rect without a
  // component lookup.
  rect_->canvas_ = this;
  order_ = Reg().nextOrder++;
}

void Canvas::OnEnable() {
  Registry& r = Reg();
  if (std::find(r.layers.begin(), r.layers.end(), this) == r.layers.end()) r.layers.push_back(this);
  r.sorted = false;
  changed_ = true;
  if (rect_) rect_->MarkMeshDirty();
}

void Canvas::OnDisable() {
  std::erase(Reg().layers, this);
  if (rect_) rect_->MarkMeshDirty();
}

void Canvas::OnDestroy() {
  std::erase(Reg().layers, this);
  // The rect may already point at another canvas, whose link must stay.
  if (rect_ && rect_->canvas_ == this) rect_->canvas_ = nullptr;
}

void Canvas::SetSortingOrder(int order) {
  if (order == def_.sortingOrder) return;
  def_.sortingOrder = order;
  Reg().sorted = false;
}

bool Canvas::IsRootCanvas() {
  Transform* p = GetTransform().Parent();
  if (!p) return true;
  RectTransform* pr = RectTransform::Of(p->GetGameObject());
  return !pr || !pr->GetCanvas();
}

// Climbs the whole chain without stopping at the first canvas, so the last one found is the
// topmost.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (RectTransform* r = rect_ ? rect_->ParentRect() : nullptr; r; r = r->ParentRect())
    if (r->canvas_) root = r->canvas_;
  return root;
}

bool Canvas::IsLayer() { return IsRootCanvas() || def_.overrideSorting; }

// The result is the live registry list, so enabling or disabling a canvas while iterating over it
// changes the list underfoot.
const std::vector<Canvas*>& Canvas::Layers() {
  Registry& r = Reg();
  // A canvas that became nested (re-parented) stops being a layer of its own.
  std::erase_if(r.layers, [](Canvas* c) { return !c->IsLayer(); });
  if (!r.sorted) {
    std::stable_sort(r.layers.begin(), r.layers.end(), [](const Canvas* a, const Canvas* b) {
      return a->def_.sortingOrder != b->def_.sortingOrder ? a->def_.sortingOrder < b->def_.sortingOrder
                                                          : a->order_ < b->order_;
    });
    r.sorted = true;
  }
  return r.layers;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : Layers())
    if (c->IsRootCanvas()) c->UpdateCanvas();
}

// Any change of screen, scaler version or manual factor bumps rootVersion_. A 1080x1920 screen at
// factor 2 gives a canvas of 540x960 units.
void Canvas::UpdateScale() {
  const Vector2 screen{static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
  const int sv = scaler_ ? scaler_->Version() : -1;
  if (screen == seenScreen_ && sv == seenScalerVersion_ && def_.scaleFactor == seenManualScale_) return;
  seenScreen_ = screen;
  seenScalerVersion_ = sv;
  seenManualScale_ = def_.scaleFactor;
  float f = scaler_ && scaler_->Enabled() ? scaler_->ScaleFactorFor(screen) : def_.scaleFactor;
  // Written as a negation so that NaN falls back to 1 as well as zero and negatives.
  if (!(f > 0)) f = 1;
  scaleFactor_ = f;
  canvasSize_ = screen / f;
  ++rootVersion_;
}

// Swapping keeps the capacity of both lists, and the previous entries remain for the comparison in
// EndCollect.
void Canvas::BeginCollect() {
  std::swap(entries_, prevEntries_);
  entries_.clear();
}

void Canvas::UpdateCanvas() {
  if (!rect_ || !IsRootCanvas()) return;
  UpdateScale();
  BeginCollect();
  nested_.clear();
  GroupState gs;
  Walk(*rect_, this, gs);
  EndCollect();
  // Nested layers are closed after the walk, when their entry lists are complete.
  for (Canvas* c : nested_) c->EndCollect();
}

void Canvas::EndCollect() {
  // Comparing entries catches what no dirty flag reports, such as a new drawing order or a changed
  // inherited alpha.
  if (changed_ || entries_ != prevEntries_) RebuildBatch();
  changed_ = false;
}

// gs is passed by value, so what a group changes reaches its own subtree and not its siblings.
void Canvas::Walk(RectTransform& rt, Canvas* target, GroupState gs) {
  GameObject& g = rt.GetGameObject();
  if (!g.ActiveSelf()) return;
  if (rt.Refresh()) {
    ++layoutCount_;
    if (Graphic* gr = rt.graphic_) gr->OnRectRefreshed();
  }
  if (rt.canvas_ && rt.canvas_ != this && rt.canvas_->Enabled() && rt.canvas_->def_.overrideSorting) {
    Canvas* nested = rt.canvas_;
    nested->BeginCollect();
    // A nested layer shares the units of the root being walked, so its own scale settings play no
    // part.
    nested->scaleFactor_ = scaleFactor_;
    nested->canvasSize_ = canvasSize_;
    nested_.push_back(nested);
    target = nested;
  }
  if (rt.meshDirty_) {
    rt.meshDirty_ = false;
    target->changed_ = true;
  }
  if (CanvasGroup* cg = rt.group_; cg && cg->Enabled()) {
    // The reset also drops dimming inherited from a Selectable higher up, since both live in the
    // same alpha.
    if (cg->IgnoreParentGroups()) gs = GroupState{};
    gs.alpha *= cg->Alpha();
    gs.blocks = gs.blocks && cg->BlocksRaycasts();
    gs.interactable = gs.interactable && cg->Interactable();
  }
  if (const Selectable* s = rt.dimmer_; s && s->Dimmed()) gs.alpha *= Selectable::kDisabledAlpha;
  if (Graphic* gr = rt.graphic_; gr && gr->Enabled()) {
    if (gr->verticesDirty_) {
      gr->Rebuild();
      target->changed_ = true;
    }
    // Added before the children are visited, so a parent draws beneath them and later siblings
    // draw on top.
    target->entries_.push_back({gr, gs.alpha, gs.blocks, gs.interactable});
  }
  for (const RectTransform::Kid& k : rt.Kids())
    if (RectTransform* r = k.rect.Get()) Walk(*r, target, gs);
}

void Canvas::RebuildBatch() {
  ++batchRebuilds_;
  vertices_.clear();
  batches_.clear();
  for (const Entry& e : entries_) {
    Graphic& gr = *e.graphic;
    const std::vector<UIVertex>& src = gr.DrawnVertices();
    if (src.empty()) continue;
    const Affine2& m = gr.Rect().LocalToCanvas();
    for (const UIVertex& v : src) {
      // Only neighbouring vertices share a batch: textures A, B, A give three batches, because
      // merging the two A runs would break the drawing order.
      if (batches_.empty() || batches_.back().texture != v.texture)
        batches_.push_back({v.texture, static_cast<uint32_t>(vertices_.size()), 0});
      UIVertex o = v;
      o.position = m.Apply(v.position);
      o.color.a *= e.alpha;
      vertices_.push_back(o);
      ++batches_.back().count;
    }
  }
}

}  // namespace engine
