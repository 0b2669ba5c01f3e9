#pragma once
// A weapon that now and then sings when it lands: one stick or target hit in five plays its
// song while music is on.
#include <string>

#include "play/weapons/WeaponPart.h"

namespace thunk {

class NationalKnivesSong : public WeaponPart {
 public:
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust);
  void OnKnifeTarget(int& points);
  std::string TypeName() const override { return "NationalKnivesSong"; }

  std::string key;  // set in the scene

 protected:
  void Bind(bool on) override;

 private:
  void Sing();
};

}  // namespace thunk
