/*
 * Finds and reads asset files below two folders, the data root and then the generated root. Unless
 * set, each root is looked up on first use through FindRoot, then kept until a setter replaces it
 * or Reset empties it. LoadText and FindFile first refuse paths that StaysInRoot rejects, and
 * LoadJson builds on LoadText. A missing file gives nullopt, not an exception.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

#ifndef THUNK_SOURCE_DATA_DIR
#define THUNK_SOURCE_DATA_DIR "data"
#endif
#ifndef THUNK_GENERATED_DATA_DIR
#define THUNK_GENERATED_DATA_DIR "generated-data"
#endif

// The folder of the running program, empty when it cannot be told.
std::filesystem::path ExecutableDir() {
  std::error_code error;
  // On Linux this link names the running binary; where it can't be read, the empty path makes
  // FindRoot skip the installed folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

bool IsDir(const std::filesystem::path& dir) {
  std::error_code error;
  return !dir.empty() && std::filesystem::is_directory(dir, error);
}

// $<variable>, else <prefix>/share/thunk/<installed> beside an installed program, else the
// build tree's folder, else fallback relative to the working folder.
std::string FindRoot(const char* variable, const char* installed, const char* buildTree, const char* fallback) {
  const char* env = std::getenv(variable);
  // A set variable wins without a check that the folder exists; an empty one counts as unset.
  if (env && env[0]) return env;
  if (const std::filesystem::path exe = ExecutableDir(); !exe.empty()) {
    const std::filesystem::path prefix = exe / ".." / "share" / "thunk" / installed;
    if (IsDir(prefix)) return prefix.lexically_normal().string();
  }
  if (IsDir(buildTree)) return buildTree;
  return fallback;
}

std::string DefaultRoot() { return FindRoot("THUNK_DATA", "data", THUNK_SOURCE_DATA_DIR, "data"); }

std::optional<std::string>& Root() {
  static std::optional<std::string> root;
  return root;
}

std::string DefaultGeneratedRoot() {
  return FindRoot("THUNK_GENERATED_DATA", "generated-data", THUNK_GENERATED_DATA_DIR, THUNK_GENERATED_DATA_DIR);
}

std::optional<std::string>& GeneratedRootSlot() {
  static std::optional<std::string> root;
  return root;
}

// Relative, and no ".." segment, so the file stays below the data root.
bool StaysInRoot(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  size_t start = 0;
  // Whole segments are compared, with either slash as separator: "a/../b" is refused, "a..b"
  // passes. For the last segment end is the path's size, so start moves past it and the loop
  // stops.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  // A folder with the asset's name is passed over, so LoadText goes on to try the extensions.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Opened at the end, so tellg gives the size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // Sized once and read in one go: sounds run to megabytes.
  const std::streamoff size = in.tellg();
  std::string text;
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    // Cut to what was really read, in case that is less than the size.
    text.resize(static_cast<size_t>(in.gcount()));
  }
  // An empty file gives an empty string, which counts as found.
  return text;
}

}  // namespace

void Resources::SetDataRoot(const std::string& dir) { Root() = dir; }

const std::string& Resources::DataRoot() {
  if (!Root()) Root() = DefaultRoot();
  return *Root();
}

std::optional<std::string> Resources::LoadText(std::string_view assetPath) {
  if (!StaysInRoot(assetPath)) {
    Log::Error("Asset path leaves the data folder: " + std::string(assetPath));
    return std::nullopt;
  }
  for (const std::string* root : {&DataRoot(), &GeneratedRoot()}) {
    const std::string base = *root + "/" + std::string(assetPath);
    // Extensions run inside the root loop, so a .txt below the data root beats an exact match
    // below the generated one.
    for (const char* extension : {"", ".json", ".csv", ".txt"}) {
      if (auto text = ReadFile(base + extension)) return text;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::FindFile(std::string_view assetPath) {
  if (!StaysInRoot(assetPath)) {
    Log::Error("Asset path leaves the data folder: " + std::string(assetPath));
    return std::nullopt;
  }
  std::error_code ignored;
  for (const std::string* root : {&DataRoot(), &GeneratedRoot()}) {
    std::string file = *root + "/" + std::string(assetPath);
    if (std::filesystem::is_regular_file(file, ignored)) return file;
  }
  return std::nullopt;
}

std::optional<Json> Resources::LoadJson(std::string_view assetPath) {
  auto text = LoadText(assetPath);
  if (!text) return std::nullopt;
  std::string error;
  auto json = ParseJson(*text, &error);
  if (!json) Log::Error("Asset " + std::string(assetPath) + " is not valid JSON: " + error);
  return json;
}

void Resources::SetGeneratedRoot(const std::string& dir) { GeneratedRootSlot() = dir; }

const std::string& Resources::GeneratedRoot() {
  if (!GeneratedRootSlot()) GeneratedRootSlot() = DefaultGeneratedRoot();
  return *GeneratedRootSlot();
}

void Resources::Reset() {
  // The next DataRoot or GeneratedRoot call looks its folder up again; references they returned
  // earlier are invalid from here.
  Root().reset();
  GeneratedRootSlot().reset();
}

}  // namespace engine
