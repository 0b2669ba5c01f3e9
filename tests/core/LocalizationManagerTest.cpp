/*
 * Exercises the localization manager's text lookup, language switch and font choice. The table and
 * the current column are static, while SetLanguage and GetFont go through an instance that holds
 * the two font pointers. Init loads the table, SetLanguage looks for the language in the KEY row
 * and announces a font to the listeners, and GetTextByKey reads the current column or falls back
 * to the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/LocalizationManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace {

using thunk::LocalizationManager;

class LocalizationManagerTest : public test::WorldTest {
 protected:
  LocalizationManagerTest() { engine::Resources::SetDataRoot(THUNK_TEST_DATA); }
  ~LocalizationManagerTest() override { engine::Resources::Reset(); }

  // Creates the manager on first use, so a test can fill the static table or change the data root
  // before one exists. The world holds the component; the fixture keeps just a pointer.
  LocalizationManager& Manager() {
    if (!manager_) {
      manager_ = world.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
      manager_->standartFont = standard;
      manager_->additionalFont = additional;
    }
    return *manager_;
  }

  // Stand-ins: the manager only hands the pointers on.
  engine::UiFont* standard = reinterpret_cast<engine::UiFont*>(0x10);
  // Differs from the other address so comparisons can tell the fonts apart. Neither pointer may be
  // dereferenced.
  engine::UiFont* additional = reinterpret_cast<engine::UiFont*>(0x20);

 private:
  LocalizationManager* manager_ = nullptr;
};

// Keeps the announced fonts in order, so a test can check both how many announcements came and
// their sequence.
struct FontRecorder {
  void OnChangeLanguage(engine::UiFont* font) { fonts.push_back(font); }
  std::vector<engine::UiFont*> fonts;
};

TEST_F(LocalizationManagerTest, KeysComeBackUntilALanguageIsSet) {
  EXPECT_EQ(LocalizationManager::GetTextByKey("st_music"), "st_music");  // before Init
  LocalizationManager::Init();
  EXPECT_EQ(LocalizationManager::GetTextByKey("st_music"), "st_music");  // column 0 is the key
  Manager().SetLanguage("French");
  EXPECT_EQ(LocalizationManager::GetTextByKey("st_music"), "Musique");
  EXPECT_EQ(LocalizationManager::GetTextByKey("no_such_key"), "no_such_key");
  EXPECT_EQ(LocalizationManager::GetTextByKey(""), "");
}

TEST_F(LocalizationManagerTest, UnknownLanguageKeepsTheColumnAndStillAnnouncesTheStandardFont) {
  LocalizationManager::Init();
  FontRecorder recorder;
  LocalizationManager::onChangeLanguage.Add(&recorder, &FontRecorder::OnChangeLanguage);
  Manager().SetLanguage("Japanese");
  const std::string japanese = LocalizationManager::GetTextByKey("st_music");
  Manager().SetLanguage("Klingon");
  EXPECT_EQ(LocalizationManager::GetTextByKey("st_music"), japanese);
  Manager().SetLanguage("Arabic");  // no column, but the additional font
  EXPECT_EQ(recorder.fonts, (std::vector<engine::UiFont*>{additional, standard, additional}));
  // The event is static and the recorder is a local, so it must be taken off before it goes out of
  // scope.
  LocalizationManager::onChangeLanguage.Remove(&recorder, &FontRecorder::OnChangeLanguage);
}

TEST_F(LocalizationManagerTest, FontFollowsTheLanguageNameExactly) {
  for (const char* name : {"ChineseSimplified", "ChineseTraditional", "Japanese", "Korean", "Arabic", "Hindi"})
    EXPECT_EQ(Manager().GetFont(name), additional) << name;
  // The match is on the whole name and its case: japanese and Chinese resemble names in the list
  // above but get the standard font.
  for (const char* name : {"English", "Russian", "Vietnamese", "japanese", "Chinese", ""})
    EXPECT_EQ(Manager().GetFont(name), standard) << name;
}

TEST_F(LocalizationManagerTest, RowShorterThanTheColumnGivesTheKey) {
  // Filled by hand instead of through Init. German is column 2, but the short row ends at index 1,
  // so its lookup must fall back to the key; English, column 1, still works.
  LocalizationManager::m_data = {
      {"KEY", {"KEY", "English", "German"}},
      {"full", {"full", "Full", "Voll"}},
      {"short", {"short", "Short"}},
  };
  Manager().SetLanguage("German");
  EXPECT_EQ(LocalizationManager::GetTextByKey("full"), "Voll");
  EXPECT_EQ(LocalizationManager::GetTextByKey("short"), "short");
  Manager().SetLanguage("English");
  EXPECT_EQ(LocalizationManager::GetTextByKey("short"), "Short");
}

TEST_F(LocalizationManagerTest, MissingTableLogsAndEveryKeyComesBack) {
  engine::Resources::SetDataRoot(THUNK_TEST_DATA "/no-such-folder");
  // The capture has to exist before Init, which logs the missing table.
  engine::LogCapture log;
  LocalizationManager::Init();
  EXPECT_TRUE(log.Contains("Text table not found: Localization/LocalizationData"));
  Manager().SetLanguage("German");
  // With no KEY row to search, the index stays at 0.
  EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 0);
  EXPECT_EQ(LocalizationManager::GetTextByKey("st_music"), "st_music");
}

TEST_F(LocalizationManagerTest, ResetEmptiesTheSharedTable) {
  LocalizationManager::Init();
  Manager().SetLanguage("German");
  engine::Statics::ResetAll();
  // The index has gone from the German column back to 0, so the reset covers the current language
  // as well as the table.
  EXPECT_EQ(LocalizationManager::CurrentLanguageIndex(), 0);
  EXPECT_EQ(LocalizationManager::GetTextByKey("st_music"), "st_music");
}

}  // namespace
