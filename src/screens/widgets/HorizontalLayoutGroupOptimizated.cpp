/*
 * Awake caches the own rect and the item count; Update then derives the items' offsets and scale
 * from the current height, and OnDisable collapses them.
 */
#include "screens/widgets/HorizontalLayoutGroupOptimizated.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace thunk {

void HorizontalLayoutGroupOptimizated::Awake() {
  rect = engine::RectTransform::Of(GetGameObject());
  count = static_cast<int>(rects.size());
}

void HorizontalLayoutGroupOptimizated::Update() {
  engine::RectTransform* own = rect.Get();
  if (!own || count == 0) return;
  const float h = own->SizeDelta().y;
  // Equal bounds give 0, not a division by zero.
  const float t = engine::Mathf::InverseLerp(static_cast<float>(minScaleHeight), static_cast<float>(maxScaleHeight), h);
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    engine::RectTransform* item = rects[static_cast<size_t>(i)].Get();
    if (!item) continue;
    // Item i sits i/count of the height down: with three items and h = 300 they lie at 0, -100 and
    // -200.
    item->SetAnchoredPosition({item->AnchoredPosition().x, -static_cast<float>(i) * h / static_cast<float>(count)});
    item->GetTransform().SetLocalScale({t, t, 1});
  }
}

// Leaves the items stacked at the top with zero scale, so re-enabling does not start from the old
// spread.
void HorizontalLayoutGroupOptimizated::OnDisable() {
  for (auto& ref : rects)
    if (engine::RectTransform* item = ref.Get()) {
      item->SetAnchoredPosition({item->AnchoredPosition().x, 0});
      item->GetTransform().SetLocalScale({0, 0, 1});
    }
}

}  // namespace thunk
