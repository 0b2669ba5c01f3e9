/*
 * Keeps a text label in step with the current language. Start hooks the field to the shared
 * language event and draws once in the stored player's language; each later event looks the key up
 * again and redraws.
 */
#include "core/LocalizationField.h"

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/PlayerData.h"

namespace thunk {

void LocalizationField::Start() {
  TakeLabel();
  LocalizationManager::onChangeLanguage.Add(this, &LocalizationField::Localize);
  subscribed_ = true;
  PlayerDataCollectorModule* store = PlayerDataCollectorModule::Find();
  const std::string language = store ? store->playerData.language : "";
  LocalizationManager* localization = LocalizationManager::Instance();
  Localize(localization ? localization->GetFont(language) : nullptr);
}

void LocalizationField::OnDestroy() {
  // Skips the removal when Start never ran and nothing was added.
  if (subscribed_) LocalizationManager::onChangeLanguage.Remove(this, &LocalizationField::Localize);
  subscribed_ = false;
}

void LocalizationField::Localize(engine::UiFont* font) {
  GetValue(stringID);
  Show(font);
}

std::string LocalizationField::GetValue(const std::string& id) {
  if (id.empty()) return "";
  stringID = id;
  value = LocalizationManager::GetTextByKey(id);
  return value;
}

}  // namespace thunk
