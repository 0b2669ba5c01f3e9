// The Boom level tool. It builds every layout file that data/Boom/Levels.json lists from the
// template library data/Boom/Templates.json, the way the game's scene does, numbers the
// levels ("Level 1" on) and prints each with its copies and their world poses:
//   boomlevels [--data DIR] [--preview DIR] [FILE.json ...]
// With files given, those layouts are built instead of the listed ones. Every file and
// template name is checked before anything is built: on an error nothing is built, the entry
// is named and the exit code is 1 (2 for usage). --preview draws each level off-screen, the
// way the Boom camera frames it, into DIR/<layout name>.png.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/World.h"
#include "scene/BoomLevelCreator.h"

namespace {

constexpr int kWidth = 720, kHeight = 720;

// Each level alone, lit like play, through a square orthographic camera on the levels'
// stand, written as DIR/<name>.png.
bool Preview(engine::World& world, engine::Transform& levels,
             const std::vector<thunk::scene::BoomLevelCreator::LevelFile>& files, const std::string& dir) {
  engine::Application::SetScreen(kWidth, kHeight, 320);
  engine::OffscreenContext context;
  if (!context.Create()) return false;
  auto device = engine::CreateGlRenderDevice();
  if (!device) return false;
  auto* render = world.AddSystem<engine::RenderSystem>(world, std::move(device));
  render->SetAutoRender(false);
  render->SetScreenSize(kWidth, kHeight);
  engine::GameObject* eye = world.CreateGameObject("PreviewCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 24;
  camera->nearClipPlane = -200;
  camera->farClipPlane = 400;
  camera->backgroundColor = engine::Color::FromBytes(150, 196, 232, 255);
  eye->GetTransform().SetPosition({14, -6, -60});
  engine::GameObject* sun = world.CreateGameObject("PreviewLight");
  sun->GetTransform().SetEulerAngles({40, -30, 0});
  sun->AddComponent<engine::Light>();
  engine::RenderSettings::Main().ambientLight = engine::Color{0.58f, 0.52f, 0.44f, 1};
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    for (engine::Transform* level : levels.Children()) level->GetGameObject().SetActive(false);
    levels.GetChild(static_cast<int>(i))->GetGameObject().SetActive(true);
    engine::Image shot;
    const std::string path = dir + "/" + files[i].name + ".png";
    if (!render->CaptureScreen(shot) || !engine::Png::Write(path, shot)) {
      std::fprintf(stderr, "boomlevels: cannot write %s\n", path.c_str());
      ok = false;
    } else {
      std::printf("Preview %s\n", path.c_str());
    }
  }
  render->ShutdownDevice();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<thunk::scene::BoomLevelCreator::LevelFile> files;
  std::string preview;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      engine::Resources::SetDataRoot(argv[++i]);
    } else if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: boomlevels [--data DIR] [--preview DIR] [FILE.json ...]\n");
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
  if (!preview.empty() && !Preview(world, root->GetTransform(), files, preview)) {
    std::fprintf(stderr, "boomlevels: no preview (no off-screen OpenGL or an unwritable folder)\n");
    return 1;
  }
  return 0;
}
