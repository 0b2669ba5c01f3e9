/*
 * Hands an address to the system browser and returns its result; a headless run logs the address
 * and returns false instead.
 */
#include "HostBrowser.h"

#include "engine/host/SystemBrowser.h"
#include "engine/log/Log.h"
#include "platform/DesktopApps.h"

namespace thunk::app {

bool HostBrowser::OpenUrl(const std::string& url) {
  if (headless_) {
    engine::Log::Info("browser: headless, not opened " + url);
    return false;
  }
  return engine::SystemBrowser::Open(url);
}

bool HostBrowser::IsAppInstalled(const std::string& app) const { return platform::DesktopApps::IsInstalled(app); }

}  // namespace thunk::app
