/*
 * Share saves the picture first and touches the clipboard only once that has worked, or when there
 * is no picture. The target folder is the one given to the constructor or, if that is empty, the
 * one PicturesFolder reads from the user's XDG settings.
 */
#include "platform/DesktopShareDevice.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/host/Clipboard.h"
#include "engine/time/Clock.h"

namespace thunk::platform {

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs, with $HOME put in; empty when absent.
std::string FromUserDirs(const std::string& home) {
  const std::string config = Env("XDG_CONFIG_HOME").empty() ? home + "/.config" : Env("XDG_CONFIG_HOME");
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    // The key must open the line, which passes over commented-out entries.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With HOME=/home/u, the entry "$HOME/Shots/" becomes /home/u/Shots once the loop below has
    // cut the slash.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    // Only an absolute folder counts (the file's own rule); "$HOME/" alone means none.
    if (value.empty() || value.front() != '/' || fs::path(value) == fs::path(home)) return {};
    return value;
  }
  return {};
}

// The first copy has no number; copy 2 of the same second ends in " (2).png".
std::string FileName(const engine::DateTime& t, int copy) {
  char name[96];
  std::snprintf(name, sizeof name, "Thunk record %04d-%02d-%02d %02d-%02d-%02d", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return std::string(name) + (copy > 1 ? " (" + std::to_string(copy) + ")" : "") + ".png";
}

}  // namespace

std::string DesktopShareDevice::PicturesFolder() {
  const std::string home = Env("HOME");
  const std::string dirs = FromUserDirs(home);
  return dirs.empty() ? home + "/Pictures" : dirs;
}

ShareResult DesktopShareDevice::Share(const ShareItem& item) {
  ShareResult result;
  if (!item.imagePath.empty()) {
    const fs::path folder = pictures_.empty() ? PicturesFolder() : pictures_;
    std::error_code error;
    // A failure here is not reported on its own: the copy below then fails and gives the reason.
    fs::create_directories(folder, error);
    const engine::DateTime now = engine::Clock::Main().LocalNow();
    fs::path target;
    for (int copy = 1; copy < 1000; ++copy) {
      target = folder / FileName(now, copy);
      if (!fs::exists(target, error)) break;
    }
    // Written beside the target and renamed into place, so a failed copy leaves no part.
    const fs::path part = target.string() + ".part";
    fs::copy_file(item.imagePath, part, fs::copy_options::overwrite_existing, error);
    // Source and target of the rename share a folder, hence a file system, so it replaces the name
    // in one step instead of copying again.
    if (!error) fs::rename(part, target, error);
    if (error) {
      // The message is built before the clean-up, which overwrites error.
      result.error = "cannot copy the picture to " + folder.string() + ": " + error.message();
      fs::remove(part, error);
      return result;
    }
    result.file = target.string();
  }
  std::string text = item.text;
  // The link is added only if the text lacks it: text "Hi" gives "Hi" plus a space and the link,
  // and an empty text gives the link alone.
  if (!item.url.empty() && text.find(item.url) == std::string::npos) text += (text.empty() ? "" : " ") + item.url;
  engine::Clipboard::SetText(text);
  result.shared = true;
  return result;
}

}  // namespace thunk::platform
