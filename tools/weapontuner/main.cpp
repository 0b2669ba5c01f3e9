// The landing-data tuning tool. It builds the game's main scene headless and runs the tuning
// operations of the weapons' parent (SetKnifeThrustParametrs) on the 126 weapons:
//   weapontuner widen   every lose window 30 degrees wider at each end, saved to the windows
//                       file (data/KnivesParametrs/ThrustParametrs.txt);
//   weapontuner save    the windows as they are, to the same file;
//   weapontuner test    checks every weapon's windows against the imported file's names
//                       (data/KnivesParametrs/ImportedThrustParametrs.txt); logs "Tested";
//   weapontuner import  takes the imported file's lose angles (the five weapons tuned by hand
//                       are skipped) and writes the changed windows into data/Weapons.
// Options: --data DIR (the data root). Exit 0 on success, 1 on a failure, 2 for usage.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/hub/SceneLoader.h"
#include "engine/base/Statics.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/World.h"
#include "play/KnifeControl.h"
#include "play/SetKnifeThrustParametrs.h"
#include "scene/Scenes.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: weapontuner widen|save|test|import [--data DIR]\n");
  return 2;
}

// Writes the weapon's windows (angles only) into its weapon file; false when it failed.
bool WriteWindows(const thunk::KnifeControl& knife, int& changed) {
  const std::string name = knife.GetGameObject().name;
  const std::string path = engine::Resources::DataRoot() + "/Weapons/" + name + ".json";
  const auto text = engine::Resources::LoadText("Weapons/" + name);
  auto data = text ? engine::ParseJson(*text) : std::nullopt;
  if (!data || !data->contains("windows") || (*data)["windows"].size() != knife.thrustParametrs.size()) {
    std::fprintf(stderr, "%s: its file has other windows than the scene\n", name.c_str());
    return false;
  }
  bool differs = false;
  for (size_t i = 0; i < knife.thrustParametrs.size(); ++i) {
    engine::Json& w = (*data)["windows"][i];
    const engine::Json angles = knife.thrustParametrs[i].ToJson(w.value("contactCollider", ""));
    for (auto it = angles.begin(); it != angles.end(); ++it) {
      if (!it.value().is_number()) continue;
      // Whole degrees stay written as whole numbers.
      const double v = it.value().get<double>();
      const engine::Json value = std::floor(v) == v ? engine::Json(static_cast<int>(v)) : engine::Json(v);
      if (w[it.key()] != value) {
        w[it.key()] = value;
        differs = true;
      }
    }
  }
  if (!differs) return true;
  // Written back in the file's own indent.
  const size_t line = text->find('\n');
  const size_t indent = line == std::string::npos ? 1 : text->find_first_not_of(' ', line + 1) - line - 1;
  std::ofstream out(path, std::ios::trunc);
  out << data->dump(static_cast<int>(indent)) << "\n";
  ++changed;
  std::printf("%s: windows written\n", name.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::string dataRoot;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc)
      dataRoot = argv[++i];
    else
      return Usage();
  }
  if (command != "widen" && command != "save" && command != "test" && command != "import") return Usage();

  engine::Log::SetConsole(false);
  int warnings = 0;
  engine::Log::AddSink([&warnings](const engine::LogLine& line) {
    warnings += line.level != engine::LogLevel::Info;
    std::fprintf(line.level == engine::LogLevel::Info ? stdout : stderr, "%s\n", line.text.c_str());
  });
  engine::Statics::ResetAll();
  if (!dataRoot.empty()) engine::Resources::SetDataRoot(dataRoot);
  engine::World world;
  world.AddSystem<engine::Input>();
  thunk::scene::RegisterScenes(world);
  world.LoadScene(thunk::SceneLoader::kMainScene);
  world.Step(1.0 / 59);
  engine::GameObject* weapons = world.Find("Weapons");
  auto* tool = weapons ? weapons->GetComponent<thunk::SetKnifeThrustParametrs>() : nullptr;
  if (!tool) {
    std::fprintf(stderr, "the scene has no weapons' parent with the tuning tool\n");
    return 1;
  }
  warnings = 0;
  bool ok = true;
  if (command == "widen") {
    tool->SetParametrs();
    ok = tool->SaveParametrs();
  } else if (command == "save") {
    ok = tool->SaveParametrs();
  } else if (command == "test") {
    tool->TestNewParametrs();
    ok = warnings == 0;
  } else {
    tool->SetNewLoseParametrs();
    int changed = 0;
    for (engine::Transform* child : weapons->GetTransform().Children())
      if (auto* knife = child->GetGameObject().GetComponent<thunk::KnifeControl>()) ok = WriteWindows(*knife, changed) && ok;
    std::printf("%d weapon files changed\n", changed);
  }
  engine::Statics::ResetAll();
  return ok ? 0 : 1;
}
