/*
 * Checks the CSV parser and the table built from it on small literals, then checks the shipped
 * translations as data: header, complete rows, keys used by code, placeholders and glyphs. The
 * tests on shipped text share a fixture that loads the data anew for each test and pairs keys with
 * rows. Column i of a row is the text for the language at index i of the KEY row, and column 0 is
 * the key itself, so loops over texts start at 1.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/LocalizationData.h"
#include "core/LocalizationManager.h"
#include "core/TextKeys.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace {

using thunk::LocalizationData;
using thunk::ParseCsv;

TEST(LocalizationCsv, QuotedCellsKeepCommasQuotesAndLineBreaks) {
  // One literal packs the edge cases: a byte order mark that must not stick to KEY, CRLF beside
  // bare LF, a doubled quote that becomes one, a blank line that yields no row, and a trailing
  // comma that yields an empty last cell.
  const auto rows = ParseCsv("\xEF\xBB\xBFKEY,English\r\na,\"x, y\"\nb,\"say \"\"hi\"\"\"\n\nc,\"two\nlines\"\nd,\n");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"KEY", "English"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"a", "x, y"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"b", "say \"hi\""}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"c", "two\nlines"}));
  EXPECT_EQ(rows[4], (std::vector<std::string>{"d", ""}));
}

TEST(LocalizationCsv, TableIsRebuiltByPairingKeysWithRows) {
  // The key a occurs twice. The key list names it once, at its first position, while the table
  // keeps the later row, A2.
  LocalizationData data = LocalizationData::FromCsv("KEY,English\na,A\nb,B\na,A2\n");
  EXPECT_EQ(data._keys, (std::vector<std::string>{"KEY", "a", "b"}));
  EXPECT_EQ(data.BuildTable().at("a"), (std::vector<std::string>{"a", "A2"}));
  data._keys.push_back("orphan");  // a key without a row is dropped
  EXPECT_EQ(data.BuildTable().count("orphan"), 0u);
}

// The shipped table.
class ShippedTextTable : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    data = LocalizationData::Load();
    engine::Resources::Reset();
    // BuildTable needs just the loaded data, so it can run after Resources is reset.
    table = data.BuildTable();
    ASSERT_TRUE(table.count("KEY"));
  }
  LocalizationData data;
  std::unordered_map<std::string, std::vector<std::string>> table;
};

TEST_F(ShippedTextTable, KeyRowNamesTheTwentySixLanguages) {
  const std::vector<std::string> expected = {
      "KEY",       "Belarusian", "Czech",      "Dutch",   "English",  "French",   "German",
      "Greek",     "Hungarian",  "Indonesian", "Italian", "Japanese", "Korean",   "Latvian",
      "Lithuanian", "Polish",    "Russian",    "Slovak",  "Turkish",  "Ukrainian", "Vietnamese",
      "ChineseSimplified", "ChineseTraditional", "Portuguese", "PortugueseBrazilian", "Spanish", "SpanishLatin"};
  EXPECT_EQ(table.at("KEY"), expected);
}

TEST_F(ShippedTextTable, EveryRowHasANonEmptyTextInEveryLanguage) {
  const size_t columns = table.at("KEY").size();
  for (const auto& [key, row] : table) {
    // A wrong length ends the test here, before i could run past the end of the header row.
    ASSERT_EQ(row.size(), columns) << key;
    for (size_t i = 1; i < row.size(); ++i) EXPECT_FALSE(row[i].empty()) << key << " " << table.at("KEY")[i];
  }
}

TEST_F(ShippedTextTable, EveryKeyTheCodeNamesIsInTheTable) {
  for (std::string_view key : thunk::TextKeys::kAll) EXPECT_TRUE(table.count(std::string(key))) << key;
}

TEST_F(ShippedTextTable, FormatPlaceholdersSurviveTranslation) {
  for (const auto& [key, row] : table) {
    // Column 4 is English. A text must contain {0} exactly when its English text does; how often
    // it occurs is not compared.
    const bool english = row[4].find("{0}") != std::string::npos;
    for (size_t i = 1; i < row.size(); ++i)
      EXPECT_EQ(row[i].find("{0}") != std::string::npos, english) << key << " " << table.at("KEY")[i];
  }
}

// Every text drawn in the font its language gets: no glyph may be missing.
TEST_F(ShippedTextTable, EveryTextHasItsGlyphsInItsLanguagesFont) {
  engine::Font& standard = engine::Fonts::Standard();
  engine::Font& additional = engine::Fonts::Additional();
  ASSERT_TRUE(standard.IsLoaded());
  ASSERT_TRUE(additional.IsLoaded());
  const auto& languages = table.at("KEY");
  std::set<std::pair<std::string, std::string>> missing;  // language, key
  for (size_t column = 1; column < languages.size(); ++column) {
    const bool cjk = thunk::LocalizationManager::UsesAdditionalFont(languages[column]);
    engine::Font& font = cjk ? additional : standard;
    for (const auto& [key, row] : table) {
      if (key == "KEY") continue;
      // Comparing the counter before and after a text ties a missing glyph to its language and
      // key.
      const int before = font.MissingGlyphCount();
      const std::string& text = row[column];
      for (size_t i = 0; i < text.size();) {
        // Next moves i past the bytes it decoded, which is why the loop header has no increment.
        const char32_t c = engine::Utf8::Next(text, i);
        if (c != U' ') font.GetGlyph(c);
      }
      if (font.MissingGlyphCount() != before) missing.insert({languages[column], key});
    }
  }
  // The message reads begin(), which needs an entry; it is evaluated only when the check fails, so
  // the set is not empty then.
  EXPECT_TRUE(missing.empty()) << missing.size() << " texts miss glyphs, first: " << missing.begin()->first << " "
                               << missing.begin()->second;
  EXPECT_EQ(standard.MissingGlyphCount(), 0);
  EXPECT_EQ(additional.MissingGlyphCount(), 0);
}

}  // namespace
