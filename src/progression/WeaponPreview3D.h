#pragma once
// The turning 3D weapon of the shop.
#include "core/Singleton.h"
#include "engine/object/Component.h"

namespace thunk {

class WeaponPreview3D : public engine::Component, public Singleton<WeaponPreview3D> {
 public:
  // The turning weapon of the weapons screen shows and hides; nothing turns until it is in.
  virtual void Enable() {}
  virtual void Disable() {}
};

}  // namespace thunk
