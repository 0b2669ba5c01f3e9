/*
 * Settles which language the game shows and passes it to LocalizationManager. CheckLanguage is the
 * entry: it loads the texts, then takes the stored language or, when that is empty, the one
 * ChooseLanguage derives from the device. Both ways end in SetLanguage, which also records the
 * name, so the device is not asked again once that record is saved.
 */
#include "core/LanguageManager.h"

#include <array>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/records/PlayerData.h"
#include "engine/runtime/Application.h"

namespace thunk {
namespace {

// Chosen by name alone.
constexpr std::array<std::string_view, 22> kDirectLanguages = {
    "Belarusian", "Czech",    "Dutch",   "English", "French",     "German",   "Greek",     "Hungarian",
    "Indonesian", "Italian",  "Japanese", "Korean", "Latvian",    "Lithuanian", "Polish",  "Russian",
    "Slovak",     "Turkish",  "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional"};

constexpr std::array<std::string_view, 19> kLatinSpanishLocales = {
    "es_AR", "es_BO", "es_CL", "es_CO", "es_CR", "es_CU", "es_DO", "es_EC", "es_GT", "es_HN",
    "es_MX", "es_NI", "es_PA", "es_PE", "es_PR", "es_PY", "es_US", "es_UY", "es_VE"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
  for (std::string_view item : list)
    if (item == value) return true;
  return false;
}

}  // namespace

std::string LanguageManager::ChooseLanguage(std::string_view systemLanguage, std::string_view locale) {
  if (Contains(kDirectLanguages, systemLanguage)) return std::string(systemLanguage);
  if (systemLanguage == "Portuguese" || systemLanguage == "Spanish") {
    // The locale alone decides, whichever of the two the system language is.
    if (locale == "pt_BR") return "PortugueseBrazilian";
    if (locale == "pt_PT") return "Portuguese";
    if (locale == "es_ES") return "Spanish";
    if (Contains(kLatinSpanishLocales, locale)) return "SpanishLatin";
    return std::string(systemLanguage);
  }
  return "English";
}

void LanguageManager::Init() {
  if (inited) return;
  // The search runs once; inited is set even when nothing was found.
  pdCollector = PlayerDataCollectorModule::Find();
  inited = true;
}

void LanguageManager::CheckLanguage() {
  Init();
  // The texts must be loaded before SetLanguage picks among them.
  LocalizationManager::Init();
  // Without the store there is no telling whether a language was chosen before, so none is
  // applied.
  if (!pdCollector) return;
  const std::string stored = pdCollector->playerData.language;
  if (!stored.empty()) {
    SetLanguage(stored);
    return;
  }
  SetLanguage(ChooseLanguage(engine::Application::SystemLanguage(), engine::Application::Locale()));
}

void LanguageManager::SetLanguage(const std::string& language) {
  Init();
  if (LocalizationManager* localization = LocalizationManager::Instance()) localization->SetLanguage(language);
  if (pdCollector) pdCollector->playerData.language = language;
}

}  // namespace thunk
