/*
 * Looks for an application's desktop entry by building the list of XDG application folders afresh
 * on each query and testing them in order until one holds the file.
 */
#include "platform/DesktopApps.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace thunk::platform {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> folders;
  std::string home = Env("XDG_DATA_HOME");
  // Without XDG_DATA_HOME and HOME there is no per-user folder, and only the shared ones are
  // searched.
  if (home.empty() && !Env("HOME").empty()) home = Env("HOME") + "/.local/share";
  if (!home.empty()) folders.push_back(home + "/applications");
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::stringstream list(dirs);
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) folders.push_back(dir + "/applications");
  return folders;
}

}  // namespace

bool DesktopApps::IsInstalled(const std::string& desktopId) {
  if (desktopId.empty() || desktopId.find('/') != std::string::npos || desktopId == "." || desktopId == "..") return false;
  // A folder that is missing or unreadable sets this instead of throwing, and the search moves on.
  std::error_code ignored;
  for (const std::string& folder : ApplicationFolders())
    if (std::filesystem::is_regular_file(folder + "/" + desktopId + ".desktop", ignored)) return true;
  return false;
}

}  // namespace thunk::platform
