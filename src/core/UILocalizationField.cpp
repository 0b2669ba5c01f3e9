#include "core/UILocalizationField.h"

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace thunk {

void UILocalizationField::Start() {
  if (!mText) mText = GetComponent<engine::Text>();
  LocalizationManager::onChangeLanguage.Add(this, &UILocalizationField::Localize);
  subscribed_ = true;
  PlayerDataCollectorModule* store = PlayerDataCollectorModule::Find();
  const std::string language = store ? store->playerData.language : "";
  LocalizationManager* localization = LocalizationManager::Instance();
  Localize(localization ? localization->GetFont(language) : nullptr);
}

void UILocalizationField::OnDestroy() {
  if (subscribed_) LocalizationManager::onChangeLanguage.Remove(this, &UILocalizationField::Localize);
  subscribed_ = false;
}

void UILocalizationField::Localize(engine::UiFont* font) {
  GetValue(stringID);
  engine::Text* label = mText.Get();
  if (!label) return;
  label->SetText(value);
  if (font) label->SetFont(font);
}

std::string UILocalizationField::GetValue(const std::string& id) {
  if (id.empty()) return "";
  stringID = id;
  value = LocalizationManager::GetTextByKey(id);
  return value;
}

}  // namespace thunk
