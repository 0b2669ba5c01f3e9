#include "play/Generator.h"

#include "core/EventManager.h"

namespace thunk {

void Generator::Awake() { EventManager::onSwitchMode.Add(this, &Generator::SwitchMode); }
void Generator::OnDestroy() { EventManager::onSwitchMode.Remove(this, &Generator::SwitchMode); }

void Generator::SwitchMode(GameMode newMode) { mode = newMode; }

}  // namespace thunk
