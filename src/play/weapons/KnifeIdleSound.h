#pragma once
// A weapon with a sound of its own while it is the current one: its loop plays from its
// activation (when sound is on) until it is put away.
#include <string>

#include "play/weapons/WeaponPart.h"

namespace thunk {

class KnifeIdleSound : public WeaponPart {
 public:
  std::string TypeName() const override { return "KnifeIdleSound"; }

  std::string key;  // set in the scene

 protected:
  void Bind(bool on) override;
  void Deactivated() override { StopLoop(); }
};

}  // namespace thunk
