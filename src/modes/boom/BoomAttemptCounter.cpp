/*
 * Clamps an attempt count to the number of bars and switches on that many from the front of the
 * row.
 */
#include "modes/boom/BoomAttemptCounter.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"

namespace thunk {

void BoomAttemptCounter::SetAttemptCounter(int value, bool power) {
  // With 3 bars, 6 attempts light 3 and -1 lights none.
  const int n = std::clamp(value, 0, static_cast<int>(bars.size()));
  for (size_t i = 0; i < bars.size(); ++i)
    if (engine::UiImage* bar = bars[i].Get()) bar->SetEnabled(static_cast<int>(i) < n);
  if (engine::GameObject* plus = plusGo.Get()) plus->SetActive(!power);
}

int BoomAttemptCounter::Shown() const {
  return static_cast<int>(std::count_if(bars.begin(), bars.end(), [](const auto& bar) { return bar && bar->Enabled(); }));
}

}  // namespace thunk
