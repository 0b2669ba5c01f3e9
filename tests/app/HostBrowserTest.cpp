// The headless host's browser front opens nothing and says so.
#include "HostBrowser.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

TEST(HostBrowser, HeadlessOpensNothingAndLogsIt) {
  thunk::app::HostBrowser browser(true);
  engine::LogCapture log;
  EXPECT_FALSE(browser.OpenUrl("https://example.org/store"));
  EXPECT_TRUE(log.ContainsPrefix("browser: headless, not opened https://example.org/store"));
  EXPECT_FALSE(browser.IsAppInstalled("any"));
}
