/*
 * Holds the text table and the current column as shared state, and answers lookups by key from
 * them. Init must fill the table first, because SetLanguage finds a language's column in its "KEY"
 * row. A change of language sets the column and then fires the event, on which listeners fetch
 * their texts again.
 */
#include "core/LocalizationManager.h"

#include <algorithm>
#include <array>

#include "core/LocalizationData.h"
#include "engine/base/Statics.h"
#include "engine/log/Log.h"

namespace thunk {
namespace {

// The comma expression yields true whatever Register returns, so the call runs as part of
// initialising this constant, and a reset of the statics also drops the listeners.
const bool registered = (engine::Statics::Register([] {
                           LocalizationManager::m_data.clear();
                           LocalizationManager::currentLanguageIndex = 0;
                           LocalizationManager::onChangeLanguage.Clear();
                         }),
                         true);

constexpr std::array<std::string_view, 6> kAdditionalFontLanguages = {
    "ChineseSimplified", "ChineseTraditional", "Japanese", "Korean", "Arabic", "Hindi"};

}  // namespace

void LocalizationManager::Init() {
  m_data = LocalizationData::Load().BuildTable();
  auto header = m_data.find(kLanguageRow);
  if (header == m_data.end()) {
    if (!m_data.empty()) engine::Log::Error("[LocalizationManager] the text table has no KEY row");
    return;
  }
  // A short row would show its key in the languages it lacks; say so once, here.
  const size_t columns = header->second.size();
  for (const auto& [key, row] : m_data) {
    if (row.size() < columns) engine::Log::Warning("[LocalizationManager] row shorter than the language list: " + key);
  }
}

void LocalizationManager::SetLanguage(const std::string& langKey) {
  if (auto header = m_data.find(kLanguageRow); header != m_data.end()) {
    const auto& cells = header->second;
    // Starts at 1 because cell 0 is the word "KEY" itself. With the cells KEY, English, Korean,
    // the name "Korean" sets the index to 2, and lookups then read cell 2 of each row.
    for (size_t i = 1; i < cells.size(); ++i) {
      if (cells[i] == langKey) {
        currentLanguageIndex = static_cast<int>(i);
        break;
      }
    }
  }
  // Fired after the column is set, since listeners such as LocalizationField::Localize read their
  // text through it during the call.
  onChangeLanguage.Fire(GetFont(langKey));
}

bool LocalizationManager::UsesAdditionalFont(std::string_view langKey) {
  return std::find(kAdditionalFontLanguages.begin(), kAdditionalFontLanguages.end(), langKey) !=
         kAdditionalFontLanguages.end();
}

engine::UiFont* LocalizationManager::GetFont(std::string_view langKey) const {
  return UsesAdditionalFont(langKey) ? additionalFont : standartFont;
}

std::string LocalizationManager::GetTextByKey(std::string_view key) {
  auto it = m_data.find(std::string(key));
  if (it == m_data.end()) return std::string(key);
  const auto& row = it->second;
  const auto column = static_cast<size_t>(currentLanguageIndex);
  return column < row.size() ? row[column] : std::string(key);
}

std::string_view LocalizationManager::TextByKeyInPlace(std::string_view key) {
  // Keys are short enough for the string's own buffer: the lookup allocates nothing.
  auto it = m_data.find(std::string(key));
  // This view points at the caller's own characters, so it lasts only as long as the key passed
  // in.
  if (it == m_data.end()) return key;
  const auto column = static_cast<size_t>(currentLanguageIndex);
  return column < it->second.size() ? std::string_view(it->second[column]) : key;
}

std::vector<std::string> LocalizationManager::Languages() {
  auto header = m_data.find(kLanguageRow);
  // An empty header row has no cell to skip, so begin() + 1 below would be invalid.
  if (header == m_data.end() || header->second.empty()) return {};
  return {header->second.begin() + 1, header->second.end()};
}

bool LocalizationManager::HasKey(std::string_view key) { return m_data.count(std::string(key)) != 0; }

}  // namespace thunk
