/*
 * Builds the Boom levels from layout files, each a list of template names with a position and
 * rotation. BoomLevelFiles reads the files in the order of the "Boom/Levels" list, and CreateLevel
 * parses and checks all of them before it creates any object. Place then makes each piece from its
 * template and adds the behaviour the template asks for. LayoutJson writes a layout in the form
 * that ParseLayout reads.
 */
#include "scene/BoomLevelCreator.h"

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "modes/boom/BoomBoxControl.h"
#include "modes/boom/BoomShelfControl.h"
#include "modes/boom/BoomTNTControl.h"
#include "modes/boom/SaveTransformParametrs.h"
#include "scene/PropsBuilder.h"

namespace thunk::scene {

namespace {

// Leaves `out` untouched and returns false when the key is absent or not a number; whole numbers
// are accepted as well as fractions.
bool Number(const engine::Json& j, const char* key, float& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}

}  // namespace

// Stops at the first bad entry. `out` is emptied at the start but then holds the entries read
// before the bad one, so use it after a true result and not otherwise.
bool ParseLayout(const engine::Json& json, AllTransformsParametrs& out, std::string& error) {
  out.parametrs.clear();
  const auto list = json.is_object() ? json.find("parametrs") : json.end();
  if (!json.is_object() || list == json.end() || !list->is_array()) {
    error = "no \"parametrs\" array";
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const engine::Json& entry = (*list)[i];
    TransformParametrs p;
    // end() stands for "missing" both when the entry is not an object and when it lacks the key,
    // so one comparison below covers both cases.
    const auto pos = entry.is_object() ? entry.find("position") : entry.end();
    const auto rot = entry.is_object() ? entry.find("rotation") : entry.end();
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    // The order matters: each iterator is compared with end() before it is dereferenced, and &&
    // stops at the first test that fails.
    const bool ok = pos != entry.end() && rot != entry.end() && name != entry.end() && name->is_string() &&
                    pos->is_object() && rot->is_object() && Number(*pos, "x", p.position.x) &&
                    Number(*pos, "y", p.position.y) && Number(*pos, "z", p.position.z) &&
                    Number(*rot, "x", p.rotation.x) && Number(*rot, "y", p.rotation.y) &&
                    Number(*rot, "z", p.rotation.z) && Number(*rot, "w", p.rotation.w);
    if (!ok) {
      error = "entry " + std::to_string(i) + " needs position {x,y,z}, rotation {x,y,z,w} and name";
      return false;
    }
    p.name = name->get<std::string>();
    out.parametrs.push_back(std::move(p));
  }
  return true;
}

engine::Json LayoutJson(const AllTransformsParametrs& layout) {
  engine::Json list = engine::Json::array();
  for (const TransformParametrs& p : layout.parametrs) {
    engine::Json entry = engine::Json::object();
    entry["position"] = {{"x", p.position.x}, {"y", p.position.y}, {"z", p.position.z}};
    entry["rotation"] = {{"x", p.rotation.x}, {"y", p.rotation.y}, {"z", p.rotation.z}, {"w", p.rotation.w}};
    entry["name"] = p.name;
    list.push_back(std::move(entry));
  }
  // The nested braces make a JSON object with one member, because the inner list is a pair that
  // begins with a string. The x, y, z and w pairs above work the same way.
  return {{"parametrs", std::move(list)}};
}

BoomLevelCreator::BoomLevelCreator(engine::World& world, const engine::Json& library) : world_(world), library_(library) {}

// Returns a pointer into library_ or null, so the result is good as long as that data is not
// changed. If two templates share a name, the first one is found.
const engine::Json* BoomLevelCreator::Template(const std::string& name) const {
  const auto objs = library_.is_object() ? library_.find("objs") : library_.end();
  if (!library_.is_object() || objs == library_.end() || !objs->is_array()) return nullptr;
  for (const engine::Json& t : *objs)
    if (t.is_object() && t.value("name", "") == name) return &t;
  return nullptr;
}

engine::GameObject* BoomLevelCreator::Place(const std::string& name, engine::Transform* parent,
                                            engine::Vector3 position, engine::Quaternion rotation) {
  const engine::Json* t = Template(name);
  if (!t || !t->contains("root")) return nullptr;
  // A copy, because the name and pose are changed below and the template has to stay as it is for
  // the next piece.
  engine::Json root = (*t)["root"];
  root["name"] = name;
  // The template's own pose is dropped, since the layout decides where the piece stands.
  root.erase("position");
  root.erase("rotation");
  engine::GameObject* copy = PropsBuilder(world_).BuildNode(root, parent, "Boom/" + name);
  // Set after the piece has its parent, and in world space, so the layout's numbers are scene
  // coordinates and not offsets from the level object.
  copy->GetTransform().SetPosition(position);
  copy->GetTransform().SetRotation(rotation);
  const std::string component = t->value("component", "");
  if (component == "BoomBoxControl") {
    copy->AddComponent<BoomBoxControl>();
  } else if (component == "BoomShelfControl") {
    // For dynamite the behaviour goes on the first child, not on the piece itself, with the
    // Animator added before the control. Dynamite without children gets neither, and an unknown
    // component name adds nothing.
    copy->AddComponent<BoomShelfControl>();
  } else if (component == "BoomDynamite" && copy->GetTransform().ChildCount() > 0) {
    engine::GameObject& charge = copy->GetTransform().GetChild(0)->GetGameObject();
    charge.AddComponent<engine::Animator>();
    charge.AddComponent<BoomTNTControl>();
  }
  return copy;
}

// Creates one inactive object for each file, in the order given. On failure `error` names the file
// and the parent is left as it was; an empty list creates nothing and counts as success.
bool BoomLevelCreator::CreateLevel(engine::Transform* parent, const std::vector<LevelFile>& files, std::string& error) {
  // Everything is read and checked first, so a bad file leaves no half-built level.
  std::vector<AllTransformsParametrs> layouts(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::string why;
    const auto json = engine::ParseJson(files[i].text, &why);
    if (!json) {
      error = files[i].name + ": unreadable JSON: " + why;
      engine::Log::Error("[BoomLevelCreator] " + error);
      return false;
    }
    if (!ParseLayout(*json, layouts[i], why)) {
      error = files[i].name + ": " + why;
      engine::Log::Error("[BoomLevelCreator] " + error);
      return false;
    }
    // Checked here because Place would just return null for an unknown name, and the level would
    // come out with a piece missing.
    for (size_t k = 0; k < layouts[i].parametrs.size(); ++k)
      if (!HasTemplate(layouts[i].parametrs[k].name)) {
        error = files[i].name + ": entry " + std::to_string(k) + " names no template: \"" +
                layouts[i].parametrs[k].name + "\"";
        engine::Log::Error("[BoomLevelCreator] " + error);
        return false;
      }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    engine::GameObject* level = world_.CreateGameObject(files[i].name, parent);
    // Switched off before its pieces are added, so the levels built here do not all appear at
    // once; one is shown by activating its object.
    level->SetActive(false);
    level->AddComponent<SaveTransformParametrs>();
    for (const TransformParametrs& p : layouts[i].parametrs) Place(p.name, &level->GetTransform(), p.position, p.rotation);
  }
  engine::Log::Info("Created");
  return true;
}

// Renames the children by position, counting from 1: the first becomes "Level 1", whatever file it
// came from.
void BoomLevelCreator::NameLevels(engine::Transform* parent) {
  if (!parent) return;
  int n = 0;
  for (engine::Transform* child : parent->Children()) child->GetGameObject().name = "Level " + std::to_string(++n);
}

// All or nothing: one missing file gives an empty list, even if earlier ones were read, because a
// gap would shift the levels after it. `error` may be null; the log gets the message either way.
std::vector<BoomLevelCreator::LevelFile> BoomLevelFiles(std::string* error) {
  std::vector<BoomLevelCreator::LevelFile> files;
  const auto order = engine::Resources::LoadJson("Boom/Levels");
  if (!order || !order->is_object() || !order->contains("levels") || !(*order)["levels"].is_array()) {
    if (error) *error = "Boom/Levels has no \"levels\" list";
    engine::Log::Error("[BoomLevelCreator] Boom/Levels has no \"levels\" list");
    return files;
  }
  for (const engine::Json& name : (*order)["levels"]) {
    // An entry that is not a string becomes an empty name, which the test below reports as
    // missing.
    const std::string level = name.is_string() ? name.get<std::string>() : "";
    auto text = engine::Resources::LoadText("Boom/Levels/" + level);
    if (level.empty() || !text) {
      if (error) *error = "Boom/Levels/" + level + " is missing";
      engine::Log::Error("[BoomLevelCreator] Boom/Levels/" + level + " is missing");
      return {};
    }
    files.push_back({level, std::move(*text)});
  }
  return files;
}

}  // namespace thunk::scene
