// The Boom level tool. It builds every layout file that data/Boom/Levels.json lists from the
// template library data/Boom/Templates.json, the way the game's scene does, numbers the
// levels ("Level 1" on) and prints each with its copies and their world poses:
//   boomlevels [--data DIR] [FILE.json ...]
// With files given, those layouts are built instead of the listed ones. Every file and
// template name is checked before anything is built: on an error nothing is built, the entry
// is named and the exit code is 1 (2 for usage). The previews of the shipped levels are the
// Boom screenshot test's PNGs (tests/boom, THUNK_SCREENSHOTS).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/World.h"
#include "scene/BoomLevelCreator.h"

int main(int argc, char** argv) {
  std::vector<thunk::scene::BoomLevelCreator::LevelFile> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      engine::Resources::SetDataRoot(argv[++i]);
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: boomlevels [--data DIR] [FILE.json ...]\n");
      return 2;
    } else {
      std::ifstream in(arg);
      if (!in) {
        std::fprintf(stderr, "boomlevels: cannot read %s\n", arg.c_str());
        return 1;
      }
      std::stringstream text;
      text << in.rdbuf();
      std::string name = arg.substr(arg.find_last_of('/') + 1);
      if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
      files.push_back({name, text.str()});
    }
  }
  std::string error;
  if (files.empty()) {
    files = thunk::scene::BoomLevelFiles(&error);
    if (files.empty()) {
      std::fprintf(stderr, "boomlevels: %s\n", error.c_str());
      return 1;
    }
  }
  const auto library = engine::Resources::LoadJson("Boom/Templates");
  if (!library) {
    std::fprintf(stderr, "boomlevels: Boom/Templates is missing\n");
    return 1;
  }
  engine::World world;
  engine::GameObject* root = world.CreateGameObject("BoomLevelCreator");
  thunk::scene::BoomLevelCreator creator(world, *library);
  if (!creator.CreateLevel(&root->GetTransform(), files, error)) {
    std::fprintf(stderr, "boomlevels: %s\n", error.c_str());
    return 1;
  }
  std::printf("Created\n");
  thunk::scene::BoomLevelCreator::NameLevels(&root->GetTransform());
  for (size_t i = 0; i < files.size(); ++i) {
    engine::Transform* level = root->GetTransform().GetChild(static_cast<int>(i));
    std::printf("%s (%s): %d objects\n", level->GetGameObject().name.c_str(), files[i].name.c_str(), level->ChildCount());
    for (engine::Transform* copy : level->Children()) {
      const engine::Vector3 p = copy->Position();
      std::printf("  %-14s %8.3f %8.3f %8.3f\n", copy->GetGameObject().name.c_str(), p.x, p.y, p.z);
    }
  }
  return 0;
}
