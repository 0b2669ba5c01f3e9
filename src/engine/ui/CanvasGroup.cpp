/*
 * Links each group to its object's rect, where the canvas walk picks it up, and marks the mesh
 * dirty when alpha or inheritance changes. The static query instead climbs the parents itself, so
 * it needs no canvas update.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
  if (RectTransform* r = RectTransform::Of(GetGameObject())) r->group_ = this;
}

void CanvasGroup::OnDestroy() {
  if (RectTransform* r = RectTransform::Of(GetGameObject()); r && r->group_ == this) r->group_ = nullptr;
}

void CanvasGroup::Touch() {
  if (RectTransform* r = RectTransform::Of(GetGameObject())) r->MarkMeshDirty();
}

void CanvasGroup::SetAlpha(float a) {
  if (a == def_.alpha) return;
  def_.alpha = a;
  Touch();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
  if (v == def_.ignoreParentGroups) return;
  def_.ignoreParentGroups = v;
  Touch();
}

CanvasGroup::Combined CanvasGroup::Of(GameObject& g) {
  Combined c;
  for (Transform* t = &g.GetTransform(); t; t = t->Parent()) {
    GameObject& o = t->GetGameObject();
    CanvasGroup* cg = o.GetComponent<CanvasGroup>();
    // A disabled or inactive group is skipped entirely, including its power to stop the climb.
    if (!cg || !cg->Enabled() || !o.ActiveInHierarchy()) continue;
    c.alpha *= cg->def_.alpha;
    c.interactable = c.interactable && cg->def_.interactable;
    c.blocksRaycasts = c.blocksRaycasts && cg->def_.blocksRaycasts;
    // Stops after this group's own values are counted: alpha 0.8 here under a parent of 0.5 gives
    // 0.8, not 0.4.
    if (cg->def_.ignoreParentGroups) break;
  }
  return c;
}

}  // namespace engine
