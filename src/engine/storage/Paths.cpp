/*
 * Builds the two folder paths from an override or the environment on each call, so a changed home
 * applies at once.
 */
#include "engine/storage/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::optional<std::string>& Home() {
  static std::optional<std::string> home;
  return home;
}

// $variable when it holds an absolute path (the XDG rule), else $HOME/fallback.
std::string XdgBase(const char* variable, const char* fallback) {
  // A relative value counts as unset.
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  // With HOME unset or empty, paths start at the working directory.
  return std::string(home && home[0] ? home : ".") + "/" + fallback;
}

// A failure is only logged; the path is returned anyway, so callers meet the error when they use
// it.
std::string Ensure(std::string dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) Log::Error("Cannot create folder " + dir + ": " + error.message());
  return dir;
}

}  // namespace

std::string Paths::PersistentDataPath() {
  return Ensure(Home() ? *Home() + "/data" : XdgBase("XDG_DATA_HOME", ".local/share") + "/thunk");
}

std::string Paths::TemporaryCachePath() {
  return Ensure(Home() ? *Home() + "/cache" : XdgBase("XDG_CACHE_HOME", ".cache") + "/thunk");
}

void Paths::SetHome(const std::string& dir) { Home() = dir; }

void Paths::Reset() { Home().reset(); }

}  // namespace engine
