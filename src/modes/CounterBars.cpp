/*
 * Keeps handles to a parent's child objects and switches them on or off by index. An empty handle
 * is skipped when showing and counting shown bars, but still takes up a place in Count().
 */
#include "modes/CounterBars.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace thunk {

void CounterBars::Collect(engine::Transform* parent) {
  bars_.clear();
  if (!parent) return;
  for (engine::Transform* child : parent->Children()) bars_.emplace_back(&child->GetGameObject());
}

int CounterBars::Show(int n) {
  // With 5 bars, Show(7) shows and returns 5, and Show(-1) hides them all.
  n = std::clamp(n, 0, Count());
  for (int i = 0; i < Count(); ++i)
    if (engine::GameObject* bar = bars_[static_cast<size_t>(i)].Get()) bar->SetActive(i < n);
  return n;
}

int CounterBars::Shown() const {
  int shown = 0;
  for (const auto& bar : bars_)
    if (bar && bar->ActiveSelf()) ++shown;
  return shown;
}

void FireTrigger(engine::Animator* anim, std::string_view trigger) {
  if (anim) anim->SetTrigger(trigger);
}

void FireCountTrigger(engine::Animator* anim, int count) { FireTrigger(anim, std::to_string(count)); }

}  // namespace thunk
