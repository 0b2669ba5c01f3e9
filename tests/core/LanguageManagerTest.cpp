/*
 * Checks how the game picks its language, first as a pure function of system language and locale,
 * then through a booted scene. In the scene tests the stored records and the device language are
 * set up before Boot(), because the choice is made while the game manager is created. They then
 * compare the language in the live record, a translated text and, in one case, the saved record.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "core/LanguageManager.h"
#include "core/LocalizationManager.h"
#include "core/records/PlayerData.h"
#include "engine/runtime/Application.h"

namespace {

using thunk::LanguageManager;

struct Choice {
  const char* system;
  const char* locale;
  const char* expected;
};

// The locale matters only when the system language is Portuguese or Spanish; then es_MX gives
// SpanishLatin while es_ES and es_GQ stay Spanish. A language without a column, an empty name or a
// different letter case falls back to English.
TEST(LanguageChoice, SystemLanguageAndLocaleGiveTheColumn) {
  const Choice cases[] = {
      {"Portuguese", "pt_BR", "PortugueseBrazilian"},
      {"Portuguese", "pt_PT", "Portuguese"},
      {"Portuguese", "fr_FR", "Portuguese"},
      {"Portuguese", "", "Portuguese"},
      {"Spanish", "es_MX", "SpanishLatin"},
      {"Spanish", "es_US", "SpanishLatin"},
      {"Spanish", "es_ES", "Spanish"},
      {"Spanish", "es_GQ", "Spanish"},
      {"Spanish", "pt_BR", "PortugueseBrazilian"},  // the locale alone decides
      {"Portuguese", "es_AR", "SpanishLatin"},
      {"Japanese", "ja_JP", "Japanese"},
      {"ChineseTraditional", "zh_TW", "ChineseTraditional"},
      {"English", "pt_BR", "English"},  // refined only for Portuguese and Spanish
      {"Arabic", "ar_EG", "English"},
      {"Hindi", "hi_IN", "English"},
      {"Unknown", "", "English"},
      {"", "", "English"},
      {"japanese", "ja_JP", "English"},  // names are exact
  };
  for (const Choice& c : cases) {
    EXPECT_EQ(LanguageManager::ChooseLanguage(c.system, c.locale), c.expected) << c.system << " " << c.locale;
  }
}

// Through the scene: the game manager's creation asks the language manager.
class LanguageStartTest : public test::GameSceneTest {
 protected:
  // A record without the member yields "?", which fails the comparison with a readable value.
  std::string StoredLanguage() { return StoredRecord("save1").value("language", std::string("?")); }
  std::string LiveLanguage() { return Manager().Data().language; }
};

TEST_F(LanguageStartTest, FirstStartTakesTheDeviceLanguageAndKeepsItInTheRecord) {
  StoreReturningPlayer();
  engine::Application::SetSystemLanguage("Portuguese", "pt_BR");
  Boot();
  EXPECT_EQ(LiveLanguage(), "PortugueseBrazilian");
  EXPECT_EQ(thunk::LocalizationManager::GetTextByKey("st_music"), "Música");
  // Saved explicitly, so that the stored record can be compared with the live one.
  Manager().pdCollector->SavePlayerData();
  EXPECT_EQ(StoredLanguage(), "PortugueseBrazilian");
}

TEST_F(LanguageStartTest, StoredLanguageWinsOverTheDevice) {
  // The records are written one by one here so that save1 can carry a language of its own.
  StoreRecord("save1", {{"coins", 5}, {"swipeTutor", true}, {"gameVisit", 3}, {"language", "German"}});
  StoreRecord("save7", {{"policyAgree", true}});
  StoreRecord("save12", {{"firstDateState", thunk::GameManager::kFinishedState}});
  engine::Application::SetSystemLanguage("Japanese", "ja_JP");
  Boot();
  EXPECT_EQ(LiveLanguage(), "German");
  // The text is German too, so the stored choice reaches the translations and not just the record.
  EXPECT_EQ(thunk::LocalizationManager::GetTextByKey("st_music"), "Musik");
}

TEST_F(LanguageStartTest, ArabicDeviceStartsInEnglish) {
  StoreReturningPlayer();
  engine::Application::SetSystemLanguage("Arabic", "ar_SA");
  Boot();
  EXPECT_EQ(LiveLanguage(), "English");
  EXPECT_EQ(thunk::LocalizationManager::GetTextByKey("st_music"), "Music");
}

}  // namespace
