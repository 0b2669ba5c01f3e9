/*
 * Turns JSON data into the object tree of the Endless level and fills the generator's fields with
 * pointers into that tree. Each object goes through one template function, which makes the base
 * object, places it, adds its visible parts and then attaches optional behaviour by the keys
 * present in the template. The level function makes the containers first, fills them, and only
 * then resolves the first chunk's layouts, because those look objects up by name in the
 * containers. Bad entries are logged and skipped, so one wrong name does not stop the build.
 */
#include "scene/EndlessBuilder.h"

#include <string>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Light.h"
#include "modes/endless/EndlessGeneration.h"
#include "play/GameOverTrigger.h"
#include "play/PlatformControl.h"
#include "play/StuffControl.h"
#include "scene/EndlessPropsBuilder.h"
#include "scene/LevelBuilder.h"
#include "scene/QuestPropsBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// A missing key or a value that is not an array gives a shared empty array, so callers can loop
// without checking. The result is a reference, into `j` or to the static, so `j` must outlive its
// use.
const engine::Json& Array(const engine::Json& j, const char* key) {
  static const engine::Json empty = engine::Json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

}  // namespace

engine::GameObject* BuildFromTemplate(engine::World& world, engine::Transform* parent, const std::string& name,
                                      const engine::Json& templates, const std::string& group,
                                      const std::string& templateName) {
  // A template that is present but is not a JSON object counts as missing too, so callers must
  // handle null in both cases.
  const engine::Json& kinds = Section(templates, group.c_str());
  auto it = kinds.find(templateName);
  if (it == kinds.end() || !it->is_object()) {
    engine::Log::Error("[EndlessBuilder] " + name + ": no " + group + " template \"" + templateName + "\"");
    return nullptr;
  }
  const engine::Json& t = *it;
  LevelBuilder levels(world);
  engine::GameObject* object = nullptr;
  if (group == "platforms") {
    // The template is const and serves many objects, so the moving tag is added to a copy.
    engine::Json kind = t;
    if (t.contains("moving")) kind["movingTag"] = "EndlessMovedPlatform";
    object = levels.BuildPlatform(parent, name, kind, 0, 0, 0);
  } else {
    object = world.CreateGameObject(name, parent);
    if (t.contains("tag")) object->tag = t.value("tag", "");
    if (t.contains("collider")) AddCollider(*object, t["collider"], name);
    if (group == "props") {
      auto* stuff = object->AddComponent<StuffControl>();
      stuff->width = Float(t, "width", 0);
      stuff->heightUp = Float(t, "heightUp", 0);
      stuff->heightDown = Float(t, "heightDown", 0);
    }
    if (t.value("gameOver", false)) object->AddComponent<GameOverTrigger>();
  }
  // The platform was built at 0, 0, 0 and gets its height and depth here. x stays 0 for every
  // template; a caller that needs another place sets it afterwards, as the background pieces do.
  object->GetTransform().SetPosition({0, Float(t, "y", 0), Float(t, "z", 0)});
  // A moving platform's look rides its moving part.
  engine::Transform* look = &object->GetTransform();
  if (t.contains("moving") && look->ChildCount() > 0) look = look->GetChild(0);
  levels.BuildProps(look, t.value("parts", engine::Json::array()), name);
  // The behaviours come after the base object and its parts because they build on them: the moving
  // part animates the first child, and the helicopter looks for the PlatformControl on the object.
  if (t.contains("moving")) AddMovingPart(world, *object, t["moving"]);
  if (t.contains("helicopter")) AddHelicopter(world, *object, t["helicopter"]);
  if (t.contains("clock")) AddClock(world, *object, t["clock"]);
  if (t.contains("spinner")) AddSpinner(world, *object, t["spinner"], name);
  if (t.contains("questTrigger")) AddQuestTrigger(*object, t.value("questTrigger", ""), name);
  return object;
}

// Expects a generator whose tuning fields already hold their defaults, since these serve as
// fallbacks for absent keys.
void BuildEndlessLevel(engine::World& world, engine::Transform* root, const engine::Json& templates,
                       const engine::Json& level, EndlessGeneration& g) {
  engine::GameObject* rootGo = world.CreateGameObject("EndlessLevel", root);
  engine::Transform* r = &rootGo->GetTransform();
  auto container = [&](const char* name) { return &world.CreateGameObject(name, r)->GetTransform(); };
  g.endlessRootGo = rootGo;
  g.level = rootGo;
  g.endless = container("Platforms");
  g.endlessStuff = container("Stuff");
  g.endlessObstacles = container("Obstacles");
  g.endlessCoins = container("Coins");
  g.endlessBg = container("Background");
  g.endlessNotRandom = container("NotRandom");

  // Maps the container name used in the data to its parent transform and to the template group its
  // objects use by default.
  const std::pair<const char*, std::pair<engine::Transform*, const char*>> containers[] = {
      {"endless", {g.endless, "platforms"}},
      {"endlessStuff", {g.endlessStuff, "props"}},
      {"endlessObstacles", {g.endlessObstacles, "obstacles"}},
      {"endlessCoins", {g.endlessCoins, "coins"}},
      {"endlessNotRandom", {g.endlessNotRandom, "platforms"}}};
  for (const auto& object : Array(level, "objects")) {
    const std::string name = object.value("name", ""), where = object.value("container", "");
    engine::Transform* parent = nullptr;
    const char* group = nullptr;
    for (const auto& [key, value] : containers)
      if (where == key) {
        parent = value.first;
        group = value.second;
      }
    if (!parent) {
      engine::Log::Error("[EndlessBuilder] " + name + ": unknown container \"" + where + "\"");
      continue;
    }
    // An entry may name its own "group" to override the container's default: an object in
    // "endlessStuff" uses "props" unless it says otherwise. Each built object is switched off on
    // its own, apart from the level root.
    if (engine::GameObject* built =
            BuildFromTemplate(world, parent, name, templates, object.value("group", group), object.value("template", "")))
      built->SetActive(false);
  }
  // Background pieces are not switched off one by one, so they show as soon as the root does. A
  // piece without "pos" keeps the height and depth from its template.
  for (const auto& piece : Array(level, "background"))
    if (engine::GameObject* built = BuildFromTemplate(world, g.endlessBg, piece.value("name", ""), templates,
                                                      "background", piece.value("template", "")))
      built->GetTransform().SetPosition(Vec3(piece, "pos", built->GetTransform().Position()));

  const engine::Json& tv = Section(level, "tv");
  if (engine::GameObject* built = BuildFromTemplate(world, g.endlessNotRandom, tv.value("name", "TV"), templates,
                                                    "platforms", tv.value("template", ""))) {
    g.endlessTv = &built->GetTransform();
    built->SetActive(false);
  }
  // The bag hangs directly under the level root, outside the containers. AddGoldenBag has to run
  // after the template's parts exist, because it gathers the children present at that moment under
  // one node.
  const engine::Json& bag = Section(level, "bag");
  if (engine::GameObject* built =
          BuildFromTemplate(world, r, bag.value("name", "GoldenBag"), templates, "props", bag.value("template", ""))) {
    g.endlessGoldenBag = &built->GetTransform();
    AddGoldenBag(world, *built, bag);
    built->SetActive(false);
  }

  engine::GameObject* light = world.CreateGameObject("EndlessLight", r);
  const engine::Json& lightData = Section(level, "light");
  light->GetTransform().SetEulerAngles(Vec3(lightData, "rotation", {40, -30, 0}));
  auto* lamp = light->AddComponent<engine::Light>();
  lamp->intensity = Float(lightData, "intensity", 0.2f);
  lamp->color = ColorOf(lightData, "color", engine::Color::White());
  g.endlessLight = &light->GetTransform();
  light->SetActive(false);

  // Records which object stands where in the first chunk; nothing is moved here. Find searches the
  // container that matches the list, so a prop named under "first" is reported and left out.
  auto layout = [&](const char* key, engine::Transform* container, EndlessTutorData& out) {
    for (const auto& entry : Array(level, key)) {
      const std::string name = entry.value("object", "");
      engine::Transform* object = container->Find(name);
      if (!object) {
        engine::Log::Error("[EndlessBuilder] the first chunk names \"" + name + "\", which is not in its container");
        continue;
      }
      out.list.push_back({&object->GetGameObject(), Vec3(entry, "pos")});
    }
  };
  layout("first", g.endless, g.endlessTutorData);
  layout("firstStuff", g.endlessStuff, g.endlessTutorStuffData);

  const engine::Json& tuning = Section(level, "tuning");
  g.endlessStuffOffset = Float(tuning, "endlessStuffOffset", g.endlessStuffOffset);
  g.endlessObstacleZone = Float(tuning, "endlessObstacleZone", g.endlessObstacleZone);
  g.endlessObstacleRatio = Float(tuning, "endlessObstacleRatio", g.endlessObstacleRatio);
  g.endlessCoinsRatio = Float(tuning, "endlessCoinsRatio", g.endlessCoinsRatio);
  g.endlessModeResetDistance = tuning.value("endlessModeResetDistance", g.endlessModeResetDistance);
  g.endlessModeMinActivePool = tuning.value("endlessModeMinActivePool", g.endlessModeMinActivePool);
  g.goldenBugRepeatOffset = tuning.value("goldenBugRepeatOffset", g.goldenBugRepeatOffset);
  // A repeat of 0 would divide by zero: refused, the default stays.
  for (auto [key, field] : {std::pair{"endlessGoldenBagRepeat", &g.endlessGoldenBagRepeat},
                            std::pair{"endlessTVRepeat", &g.endlessTVRepeat}}) {
    // A missing key gives back the field's current value. With a default of 10, for example, data
    // of 0 or -3 logs an error and leaves 10, while 4 replaces it.
    const int value = tuning.value(key, *field);
    if (value > 0)
      *field = value;
    else
      engine::Log::Error(std::string("[EndlessBuilder] ") + key + " " + std::to_string(value) +
                         " is not a positive repeat: " + std::to_string(*field) + " is used");
  }
  // Must follow the tuning reads above, or the counter would start from the old offset instead of
  // the one in the data.
  g.endlessThrustCountFromGoldenBag = g.goldenBugRepeatOffset;
  g.ambientColor = ColorOf(level, "ambient", g.ambientColor);
  // Hiding the root last leaves the children's own flags as they were set: when the root is shown,
  // the pooled objects, TV, bag and light still wait to be switched on.
  rootGo->SetActive(false);
}

}  // namespace thunk::scene
