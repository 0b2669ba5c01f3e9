#pragma once
// One call that resets every static list (event handlers, held single instances, pools),
// between scenes and between tests.
#include <functional>

namespace engine::Statics {

// Registers a reset to run at every ResetAll; call once per static list (usually from a
// function-local static initialiser).
void Register(std::function<void()> reset);
void ResetAll();

}  // namespace engine::Statics
