// Every log entry is one line, in every sink.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Breaks inside the text, with the blanks around them, become a semicolon and a space. Breaks at
// either end disappear, and a carriage return with its line feed counts as one break.
TEST(Log, AnEntryWithLineBreaksIsWrittenOnOneLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"a\nb", "a; b"},
      {"damaged (*** in database main ***\nPage 5: never used\r\nPage 6: never used\n)", "damaged (*** in database main ***; Page 5: never used; Page 6: never used; )"},
      {"trailing  \n\n", "trailing"},
      {"\nleading", "leading"},
      {"a \t\n \tb", "a; b"},
  };
  engine::Log::SetConsole(false);
  for (const auto& [text, written] : cases) {
    // A fresh capture per case, so the single expected line can only come from this entry.
    engine::LogCapture log;
    engine::Log::Error(text);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, written) << text;
  }
  engine::Log::SetConsole(true);
}

}  // namespace
