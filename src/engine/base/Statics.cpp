/*
 * Collects reset callbacks and runs them in registration order; they stay registered, so each runs
 * again at every ResetAll.
 */
#include "engine/base/Statics.h"

#include <vector>

namespace engine::Statics {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine::Statics
