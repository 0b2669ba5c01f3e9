/*
 * Hands a decoration's reset to its BasePlatformAdd; without the resetAdd flag or such a component
 * the call does nothing.
 */
#include "play/StuffControl.h"

#include "engine/object/GameObject.h"
#include "play/BasePlatformAdd.h"

namespace thunk {

void StuffControl::ResetAdd() {
  if (!resetAdd) return;
  BasePlatformAdd* add = GetComponent<BasePlatformAdd>();
  if (!add) add = GetGameObject().GetComponentInChildren<BasePlatformAdd>(true);
  if (add) add->ResetAdd();
}

}  // namespace thunk
