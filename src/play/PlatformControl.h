#pragma once
// Every surface a weapon can stick into: it arms a thrown weapon when the weapon's height
// trigger leaves this object's trigger volume, gives the landing test its tilt (`baseAngle`),
// gives the row generators its size data, plays "Action" on every landing while `playAnim`,
// and re-arms its add-on (its own, else the first among its children) on reuse. Handlers
// exist only while it is enabled.
// A height trigger resting on the platform also overlaps the solid surface inside the trigger
// volume; it has left the volume only once it has left every collider of the platform.
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace thunk {

class BasePlatformAdd;

class PlatformControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Re-arms the add-on (the generators call it when they take the platform from the pool).
  void ResetAdd();
  // Handler of onKnifeThrusted: any landing anywhere.
  void KnifeThrusted(engine::Vector3 pos, bool newPlatform);

  // Set in the scene.
  engine::Animator* anim = nullptr;  // the object's own when not set
  bool playAnim = false;
  bool resetAdd = false;
  float width = 0;
  float heightUp = 0;
  float heightDown = 0;
  bool canSpawnObstacle = false;
  float selfUp = 0;
  float selfDown = 0;
  float baseAngle = 0;  // degrees; added to the weapon's angle in the landing test

  engine::GameObject* thisGo = nullptr;
  BasePlatformAdd* baseAdd = nullptr;

 private:
  // Height triggers inside, with how many of this object's colliders each overlaps.
  struct Inside {
    engine::Ref<engine::Collider> collider;
    int count = 0;
  };
  std::vector<Inside> inside_;
};

}  // namespace thunk
