#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string DefaultRoot() {
  const char* env = std::getenv("THUNK_DATA");
  return env && env[0] ? env : "data";
}

std::optional<std::string>& Root() {
  static std::optional<std::string> root;
  return root;
}

#ifndef THUNK_GENERATED_DATA_DIR
#define THUNK_GENERATED_DATA_DIR "generated-data"
#endif

std::string DefaultGeneratedRoot() {
  const char* env = std::getenv("THUNK_GENERATED_DATA");
  return env && env[0] ? env : THUNK_GENERATED_DATA_DIR;
}

std::optional<std::string>& GeneratedRootSlot() {
  static std::optional<std::string> root;
  return root;
}

// Relative, and no ".." segment, so the file stays below the data root.
bool StaysInRoot(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  size_t start = 0;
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
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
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
    for (const char* extension : {"", ".json", ".csv", ".txt"}) {
      if (auto text = ReadFile(base + extension)) return text;
    }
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
  Root().reset();
  GeneratedRootSlot().reset();
}

}  // namespace engine
