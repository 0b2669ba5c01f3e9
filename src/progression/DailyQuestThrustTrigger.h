#pragma once
// Reports landings on a prop to its daily quest: while enabled, a landing on a new platform
// whose collider is this prop's calls the quest's operation.
#include "engine/object/Component.h"

namespace engine {
class Collider;
}

namespace thunk {

class DailyQuestThrustTrigger : public engine::Component {
 public:
  enum class QuestName { None = 0, ArcadeMovedPlatform = 1, ArcadeDeer = 2, RaceBooth = 3, RaceFan = 4, FightModel = 5 };

  void OnEnable() override;
  void OnDisable() override;
  void NewThrust(engine::Collider* collider, bool newPlatform);

  QuestName questName = QuestName::None;
  engine::Collider* thisCollider = nullptr;
};

}  // namespace thunk
