/*
 * Checks that clipboard text lives in memory until a backend is set, and then goes through the
 * backend's getter and setter.
 */
#include <gtest/gtest.h>

#include "engine/base/Statics.h"
#include "engine/host/Clipboard.h"

namespace {

std::string g_device;

TEST(Clipboard, KeptInMemoryUntilADeviceIsConnected) {
  engine::Statics::ResetAll();
  EXPECT_EQ(engine::Clipboard::GetText(), "");
  engine::Clipboard::SetText("PROMO-42");
  EXPECT_EQ(engine::Clipboard::GetText(), "PROMO-42");
  engine::Clipboard::SetBackend([] { return g_device; }, [](const std::string& t) { g_device = t; });
  engine::Clipboard::SetText("from the game");
  EXPECT_EQ(g_device, "from the game");
  g_device = "from another app";
  EXPECT_EQ(engine::Clipboard::GetText(), "from another app");
  engine::Clipboard::SetBackend(nullptr, nullptr);
  // Text set while the device was connected went only to the device, so the older text in memory
  // comes back.
  EXPECT_EQ(engine::Clipboard::GetText(), "PROMO-42");
  engine::Statics::ResetAll();
}

}  // namespace
