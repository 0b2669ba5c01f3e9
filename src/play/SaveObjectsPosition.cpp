/*
 * Saves the children's local positions by index, so a restore relies on the child order being the
 * same as at Awake.
 */
#include "play/SaveObjectsPosition.h"

#include "engine/object/GameObject.h"

namespace thunk {

void SaveObjectsPosition::Awake() {
  thisTransform = &GetTransform();
  pool.clear();
  for (engine::Transform* child : thisTransform->Children()) pool.push_back(child->LocalPosition());
}

void SaveObjectsPosition::OnDisable() {
  const auto& children = thisTransform->Children();
  // Stops at the shorter list: children past the recorded count are left as they are.
  for (size_t i = 0; i < children.size() && i < pool.size(); ++i) {
    children[i]->SetLocalPosition(pool[i]);
    children[i]->GetGameObject().SetActive(true);
  }
}

}  // namespace thunk
