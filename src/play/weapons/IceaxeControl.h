#pragma once
// The ice pick breathes frost while it is the current weapon.
#include "engine/base/Object.h"
#include "play/weapons/WeaponPart.h"

namespace thunk {

class IceaxeControl : public WeaponPart {
 public:
  std::string TypeName() const override { return "IceaxeControl"; }

  engine::Ref<engine::GameObject> particlesIceGo;  // set in the scene

 protected:
  void Bind(bool on) override;
  void Deactivated() override;
};

}  // namespace thunk
