/*
 * Gives a row of level markers one of three looks according to how each index compares with a
 * level number. Init gathers the markers into uiObjects a single time, and UpdateState works from
 * that list alone, so it changes nothing until Init has run with groupTr set.
 */
#include "modes/boom/UILevelCompletedControl.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace thunk {

void UILevelCompletedControl::Init() {
  if (inited || !groupTr) return;
  inited = true;
  // Five children give four markers; with no children the count is -1 and the loop does not run.
  const int count = groupTr->ChildCount() - 1;
  for (int i = 0; i < count; ++i) {
    UIObject object;
    engine::GameObject& marker = groupTr->GetChild(i)->GetGameObject();
    object.image = marker.GetComponent<engine::UiImage>();
    if (marker.GetTransform().ChildCount() > 0)
      object.check = marker.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::UiImage>();
    if (groupTextsTr && i < groupTextsTr->ChildCount())
      object.text = groupTextsTr->GetChild(i)->GetGameObject().GetComponentInChildren<engine::Text>(true);
    uiObjects.push_back(object);
  }
}

void UILevelCompletedControl::UpdateState(int level) {
  auto set = [](UIObject& o, const std::shared_ptr<engine::Sprite>& sprite, engine::Color color, bool check) {
    if (o.image) o.image->SetSprite(sprite);
    if (o.text) o.text->SetColor(color);
    if (o.check) o.check->GetGameObject().SetActive(check);
  };
  const int count = static_cast<int>(uiObjects.size());
  for (int i = 0; i < count; ++i) {
    UIObject& o = uiObjects[static_cast<size_t>(i)];
    // A level of -1 opens no marker and makes marker 0 the next one.
    if (i <= level) {
      set(o, openSprite, openColor, true);
    } else if (i == level + 1) {
      set(o, nextSprite, nextColor, false);
    } else {
      set(o, lockedSprite, lockedColor, false);
    }
  }
}

}  // namespace thunk
