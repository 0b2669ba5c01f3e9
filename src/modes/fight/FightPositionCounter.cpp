/*
 * Each setter adds a step to its own total and redraws the matching row, so marks and total agree
 * while changes come through these methods.
 */
#include "modes/fight/FightPositionCounter.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace thunk {

namespace {
constexpr int kMarks = 10;
}

void FightPositionCounter::SetPlayerCounter(int range) {
  // The argument is a signed step, not a limit: 8 + 5 stops at 10, and 3 - 5 stops at 0.
  curPlayer = std::clamp(curPlayer + range, 0, kMarks);
  EnableBars(playerCount, curPlayer);
}

void FightPositionCounter::SetEnemyCounter(int range) {
  curEnemy = std::clamp(curEnemy + range, 0, kMarks);
  EnableBars(enemyCount, curEnemy);
}

void FightPositionCounter::Restart() {
  curPlayer = curEnemy = 0;
  EnableBars(playerCount, 0);
  EnableBars(enemyCount, 0);
}

void FightPositionCounter::EnableBars(std::vector<engine::Ref<engine::GameObject>>& row, int n) {
  // Empty slots are skipped but still hold their index.
  for (size_t i = 0; i < row.size(); ++i)
    if (engine::GameObject* mark = row[i].Get()) mark->SetActive(static_cast<int>(i) < n);
}

}  // namespace thunk
