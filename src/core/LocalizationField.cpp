#include "core/LocalizationField.h"

#include "core/LocalizationManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"

namespace thunk {

void LocalizationField::Start() {
  TakeLabel();
  LocalizationManager::onChangeLanguage.Add(this, &LocalizationField::Localize);
  subscribed_ = true;
  GameManager* gameManager = ServiceProvider::GameManager();
  const std::string language = gameManager && gameManager->pdCollector ? gameManager->Data().language : "";
  LocalizationManager* localization = LocalizationManager::Instance();
  Localize(localization ? localization->GetFont(language) : nullptr);
}

void LocalizationField::OnDestroy() {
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
