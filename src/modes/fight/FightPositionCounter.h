#pragma once
// The Fight progress on the play screen: the platforms the player and the opponent advanced
// in the level, each a running total in 0..10 shown as the first marks of its row.
#include <vector>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace thunk {

class FightPositionCounter : public engine::Component {
 public:
  void SetPlayerCounter(int range);
  void SetEnemyCounter(int range);
  // Both totals back to 0, both rows empty.
  void Restart();

  // Set in the scene.
  std::vector<engine::Ref<engine::GameObject>> enemyCount;
  std::vector<engine::Ref<engine::GameObject>> playerCount;

  int curEnemy = 0;
  int curPlayer = 0;

 private:
  static void EnableBars(std::vector<engine::Ref<engine::GameObject>>& row, int n);
};

}  // namespace thunk
