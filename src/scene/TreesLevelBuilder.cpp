#include "scene/TreesLevelBuilder.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/trees/TreesTrunksControl.h"
#include "play/PlatformControl.h"
#include "play/PlatformThrustSound.h"
#include "scene/PropsBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// The node mirrored left to right: x positions and the turns about y and z change sign.
engine::Json Mirrored(engine::Json node) {
  if (!node.is_object()) return node;
  for (const char* key : {"position", "center"})
    if (auto it = node.find(key); it != node.end() && it->is_array() && it->size() >= 1 && (*it)[0].is_number())
      (*it)[0] = -(*it)[0].get<float>();
  if (auto it = node.find("rotation"); it != node.end() && it->is_array() && it->size() >= 3) {
    (*it)[1] = -(*it)[1].get<float>();
    (*it)[2] = -(*it)[2].get<float>();
  }
  for (const char* key : {"meshes", "children"})
    if (auto it = node.find(key); it != node.end() && it->is_array())
      for (auto& child : *it) child = Mirrored(child);
  if (auto it = node.find("mesh"); it != node.end() && it->is_object() && it->contains("outline"))
    for (auto& p : (*it)["outline"])
      if (p.is_array() && !p.empty()) p[0] = -p[0].get<float>();
  return node;
}

engine::Transform* Container(engine::World& world, const char* name, engine::Transform* parent) {
  return &world.CreateGameObject(name, parent)->GetTransform();
}

}  // namespace

engine::GameObject* TreesLevelBuilder::BuildFace(engine::Transform* parent, const std::string& name, bool left,
                                                 const engine::Json& face) {
  const float span = Float(face, "span", 6);    // the face's height
  const float depth = Float(face, "depth", 4);  // how far the wood goes behind the face
  const float thick = Float(face, "thickness", 5);
  const float arm = Float(face, "armHeight", 3);
  const float side = left ? 1.0f : -1.0f;  // the face's outward normal along x
  engine::GameObject* object = world_.CreateGameObject(name, parent);
  object->tag = "TreesTrunk";
  // The solid wood first: it is the collider a weapon sticks into.
  object->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {-side * depth / 2, 0, 0}, .size = {depth, span, thick}});
  object->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
      .center = {side * (arm - depth) / 2, 0, 0}, .size = {depth + arm, span + 2, thick + 2}, .isTrigger = true});
  auto* control = object->AddComponent<PlatformControl>();
  control->width = span;
  control->baseAngle = left ? 90.0f : -90.0f;
  if (face.contains("soundKey")) object->AddComponent<PlatformThrustSound>()->soundKey = face.value("soundKey", "");
  return object;
}

void TreesLevelBuilder::Build(engine::Transform* root, TreesGeneration& generation) {
  auto loaded = engine::Resources::LoadJson("Trees/Trees");
  if (!loaded || !loaded->is_object()) {
    engine::Log::Error("[TreesLevelBuilder] Trees/Trees is missing");
    loaded = engine::Json::object();
  }
  Build(root, generation, *loaded);
}

void TreesLevelBuilder::Build(engine::Transform* root, TreesGeneration& generation, const engine::Json& data) {
  PropsBuilder props(world_);
  engine::GameObject* level = world_.CreateGameObject("TreesLevel", root);
  engine::Transform* levelTransform = &level->GetTransform();
  generation.level = level;
  generation.treesRootGo = level;

  const engine::Json gen = data.value("generation", engine::Json::object());
  generation.treesModeGroupHeight = gen.value("groupHeight", generation.treesModeGroupHeight);
  generation.treesModeSpawnDistance = gen.value("spawnDistance", generation.treesModeSpawnDistance);
  generation.treesModeResetDistance = gen.value("resetDistance", generation.treesModeResetDistance);
  generation.treesModeMinActivePool = gen.value("minActivePool", generation.treesModeMinActivePool);
  generation.treesModeTrunksOffset = gen.value("trunksOffset", generation.treesModeTrunksOffset);
  if (generation.treesModeGroupHeight < 1) {
    engine::Log::Error("[TreesLevelBuilder] groupHeight " + std::to_string(generation.treesModeGroupHeight) +
                       " is below 1: 60 is used");
    generation.treesModeGroupHeight = 60;
  }
  generation.treesColor = ColorOf(gen, "color", generation.treesColor);
  generation.treesColor2 = ColorOf(gen, "color2", generation.treesColor2);
  generation.treesColor3 = ColorOf(gen, "color3", generation.treesColor3);
  generation.treesColor4 = ColorOf(gen, "color4", generation.treesColor4);
  generation.ambientColor = generation.treesColor;

  // The start group stands outside the group pool: its first child is the start spot.
  const engine::Json face = data.value("face", engine::Json::object());
  const float faceX = Float(face, "x", 12);
  const engine::Json start = data.value("start", engine::Json::object());
  engine::GameObject* startGroup = world_.CreateGameObject("TreesStart", levelTransform);
  startGroup->tag = "Trees";
  engine::GameObject* spot = BuildFace(&startGroup->GetTransform(), "StartSpot", true, face);
  spot->GetTransform().SetLocalPosition({-faceX, Float(start, "spotY", -10), 0});
  props.BuildNode(data.value("branchLook", engine::Json::object()), &spot->GetTransform(), "Trees/Start");
  for (const auto& node : start.value("nodes", engine::Json::array()))
    props.BuildNode(node, &startGroup->GetTransform(), "Trees/Start");
  startGroup->SetActive(false);
  generation.treesPoolStart = &startGroup->GetTransform();

  // The groups: every look, as many times as asked.
  engine::Transform* trees = Container(world_, "Trees", levelTransform);
  const engine::Json groups = data.value("groups", engine::Json::array());
  const int copies = std::max(1, data.value("groupCopies", 1));
  int n = 0;
  for (int copy = 0; copy < copies; ++copy)
    for (const auto& look : groups) {
      engine::Json node = look;
      node["name"] = "TreesGroup" + std::to_string(n++);
      node["tag"] = "Trees";
      engine::GameObject* group = props.BuildNode(node, trees, "Trees/Group");
      group->SetActive(false);
    }
  if (n == 0) engine::Log::Error("[TreesLevelBuilder] Trees/Trees has no groups");
  generation.trees = trees;

  // The branches, left and right, the looks taken in turn.
  auto* shake = level->AddComponent<TreesTrunksControl>();
  shake->curve = Curve(data, "shake", engine::AnimationCurve{{0, 0, 0, 0}, {0.1f, 0.4f, 0, 0}, {0.3f, 0, 0, 0}});
  const engine::Json branches = data.value("branches", engine::Json::object());
  const engine::Json looks = branches.value("looks", engine::Json::array());
  const int perSide = branches.value("perSide", 12);
  for (const bool left : {true, false}) {
    engine::Transform* container = Container(world_, left ? "TreesTrunkLeft" : "TreesTrunkRight", levelTransform);
    for (int i = 0; i < perSide; ++i) {
      engine::GameObject* branch =
          BuildFace(container, std::string(left ? "Left" : "Right") + "Branch" + std::to_string(i), left, face);
      branch->GetTransform().SetPosition({left ? -faceX : faceX, 0, 0});
      if (!looks.empty()) {
        const engine::Json& look = looks[static_cast<size_t>(i) % looks.size()];
        props.BuildNode(left ? look : Mirrored(look), &branch->GetTransform(), "Trees/Branch");
      }
      branch->SetActive(false);
      (left ? shake->leftTrunks : shake->rightTrunks).push_back(&branch->GetTransform());
      if (left) shake->leftColliders.push_back(branch->GetComponent<engine::Collider>());
    }
    (left ? generation.treesTrunkLeft : generation.treesTrunkRight) = container;
  }

  // The flag: a pole and a cloth with the best height on it.
  const engine::Json flag = data.value("flag", engine::Json::object());
  engine::GameObject* flagObject = props.BuildNode(flag, levelTransform, "Trees/Flag");
  const engine::Json text = data.value("flagText", engine::Json::object());
  engine::GameObject* number = world_.CreateGameObject("FlagNumber", &flagObject->GetTransform());
  number->GetTransform().SetLocalPosition(Vec3(text, "position", {0, 0, -0.6f}));
  auto* mesh = number->AddComponent<engine::TextMesh>();
  mesh->SetCharacterSize(Float(text, "size", 3));
  mesh->SetColor(ColorOf(text, "color", engine::Color::White()));
  mesh->SetText("0");
  flagObject->SetActive(false);
  generation.treesFlag = &flagObject->GetTransform();

  level->SetActive(false);
}

}  // namespace thunk::scene
