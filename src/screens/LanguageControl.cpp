/*
 * Attaches one handler to the toggles of the group and turns their on and off events into a
 * language change. An off event fades the label of cur and sets uncheck; an on event looks up the
 * toggle that is now on, stores it in cur and passes its object name to the game manager. Awake
 * picks the toggle that matches the saved language, and OnDestroy detaches the handlers.
 */
#include "screens/LanguageControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "screens/SettingsControl.h"
#include "core/SoundManager.h"
#include "core/records/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace thunk {

void LanguageControl::Toggles(std::vector<engine::Toggle*>& out) const {
  out.clear();
  engine::ToggleGroup* group = toggleGroup.Get();
  if (!group) return;
  // Only direct children are looked at, and those without a Toggle are skipped.
  for (engine::Transform* child : group->GetTransform().Children())
    if (auto* toggle = child->GetGameObject().GetComponent<engine::Toggle>()) out.push_back(toggle);
}

void LanguageControl::Paint(engine::Toggle* toggle, engine::Color color) {
  if (!toggle) return;
  if (auto* label = toggle->GetComponentInChildren<engine::Text>(true)) label->SetColor(color);
}

void LanguageControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  const std::string language = gameManager && gameManager->pdCollector ? gameManager->Data().language : "";
  std::vector<engine::Toggle*> toggles;
  Toggles(toggles);
  for (engine::Toggle* toggle : toggles) {
    toggle->onValueChanged.Add(this, &LanguageControl::OnValueChanged);
    if (toggle->GetGameObject().name == language) cur = toggle;
  }
  // Done after the handlers are attached, so a change made here can reach OnValueChanged and
  // colour the label.
  if (engine::Toggle* current = cur.Get()) current->SetIsOn(true);
}

void LanguageControl::OnDestroy() {
  std::vector<engine::Toggle*> toggles;
  Toggles(toggles);
  for (engine::Toggle* toggle : toggles) toggle->onValueChanged.Remove(this, &LanguageControl::OnValueChanged);
}

void LanguageControl::OnValueChanged(bool value) {
  if (!value) {
    // cur still names the old choice, since only an on event moves it.
    Paint(cur.Get(), uncheckColor);
    uncheck = true;
    return;
  }
  std::vector<engine::Toggle*> toggles;
  Toggles(toggles);
  // The event carries just a bool, so the chosen toggle has to be searched for.
  for (engine::Toggle* toggle : toggles) {
    if (toggle->IsOn()) {
      cur = toggle;
      break;
    }
  }
  engine::Toggle* current = cur.Get();
  if (!current) return;
  Paint(current, checkColor);
  SoundManager::Play("guiTap");
  if (gameManager) gameManager->SetLanguage(current->GetGameObject().name);
  // An on event with no off event before it, such as the first selection, leaves the list open.
  if (uncheck && settingsControl) settingsControl->ButtonCloseLanguage();
}

}  // namespace thunk
