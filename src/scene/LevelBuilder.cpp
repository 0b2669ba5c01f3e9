#include "scene/LevelBuilder.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "play/CameraControl.h"
#include "play/GameOverTrigger.h"
#include "play/PlatformControl.h"
#include "play/PlatformThrustAnimation.h"
#include "play/PlatformThrustSound.h"
#include "play/TriggerAnimation.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

engine::GameObject* LevelBuilder::BuildPlatform(engine::Transform* root, const std::string& name,
                                                const engine::Json& kind, float x, float y, float baseAngle) {
  const float width = Float(kind, "width", 10);
  const float height = Float(kind, "height", 6);
  const float depth = Float(kind, "depth", 8);
  const float arm = Float(kind, "armHeight", 3);
  engine::GameObject* platform = world_.CreateGameObject(name, root);
  platform->GetTransform().SetPosition({x, y, 0});
  // A platform tilted by -baseAngle about z: a weapon upright to its face reads baseAngle
  // less, which the landing test adds back.
  platform->GetTransform().SetEulerAngles({0, 0, -baseAngle});
  platform->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -height / 2, 0}, .size = {width, height, depth}});
  platform->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
      .center = {0, (arm - height) / 2, 0}, .size = {width + 2, height + arm, depth + 2}, .isTrigger = true});

  auto* control = platform->AddComponent<PlatformControl>();
  control->width = width;
  control->heightUp = Float(kind, "heightUp", 0);
  control->heightDown = Float(kind, "heightDown", 0);
  control->selfUp = Float(kind, "selfUp", 0);
  control->selfDown = Float(kind, "selfDown", 0);
  control->canSpawnObstacle = kind.value("canSpawnObstacle", false);
  control->playAnim = kind.value("playAnim", false);
  control->baseAngle = baseAngle;

  const std::string addOn = kind.value("addOn", "");
  if (addOn == "PlatformThrustAnimation") {
    platform->AddComponent<PlatformThrustAnimation>();
    control->resetAdd = true;
  } else if (addOn == "TriggerAnimation") {
    platform->AddComponent<TriggerAnimation>();
    control->resetAdd = true;
  } else if (!addOn.empty()) {
    engine::Log::Error("[LevelBuilder] " + name + ": unknown add-on \"" + addOn + "\"");
  }
  if (kind.contains("soundKey")) platform->AddComponent<PlatformThrustSound>()->soundKey = kind.value("soundKey", "");

  // The look: the body, a top band and, when given, a decoration.
  engine::GameObject* body = world_.CreateGameObject("Body", &platform->GetTransform());
  body->GetTransform().SetLocalPosition({0, -height / 2, 0});
  AddMeshRenderer(*body, {{"type", "box"}, {"size", {width, height, depth}}, {"color", kind.value("color", engine::Json::array({0.45, 0.3, 0.2}))}},
                  name + "/Body");
  engine::GameObject* top = world_.CreateGameObject("Top", &platform->GetTransform());
  top->GetTransform().SetLocalPosition({0, -0.4f, 0});
  AddMeshRenderer(*top, {{"type", "box"}, {"size", {width + 0.4f, 0.8f, depth + 0.4f}}, {"color", kind.value("topColor", engine::Json::array({0.35, 0.7, 0.3}))}},
                  name + "/Top");
  return platform;
}

std::vector<engine::GameObject*> LevelBuilder::BuildRow(engine::Transform* root, const engine::Json& level,
                                                        const engine::Json& kinds) {
  std::vector<engine::GameObject*> row;
  const engine::Json empty = engine::Json::object();
  if (level.contains("platforms") && level["platforms"].is_array())
    for (const auto& p : level["platforms"]) {
      const std::string kindName = p.value("kind", "");
      const engine::Json* kind = kinds.is_object() && kinds.contains(kindName) ? &kinds[kindName] : nullptr;
      if (!kind) engine::Log::Error("[LevelBuilder] unknown platform kind \"" + kindName + "\"");
      row.push_back(BuildPlatform(root, "Platform" + std::to_string(row.size()), kind ? *kind : empty,
                                  Float(p, "x", 0), Float(p, "y", 0), Float(p, "baseAngle", 0)));
    }
  if (row.empty()) engine::Log::Error("[LevelBuilder] the test level has no platforms");

  const engine::Json floorData = level.value("floor", engine::Json::object());
  engine::GameObject* floor = world_.CreateGameObject("GameOverFloor", root);
  floor->tag = "GameOverTrigger";
  floor->GetTransform().SetPosition({Float(floorData, "x", 0), Float(floorData, "y", -80), 0});
  floor->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {Float(floorData, "width", 600), 4, Float(floorData, "depth", 60)}});
  floor->AddComponent<GameOverTrigger>();
  return row;
}

CameraControl* LevelBuilder::BuildCamera(engine::Transform* root, const engine::Json& level) {
  const engine::Json cameraData = level.value("camera", engine::Json::object());
  engine::GameObject* rig = world_.CreateGameObject("CameraRig", root);
  engine::GameObject* cameraObject = world_.CreateGameObject("MainCamera", &rig->GetTransform());
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->nearClipPlane = -200;
  camera->farClipPlane = 400;
  camera->orthographicSize = Float(cameraData, "size", 48);
  camera->backgroundColor = ColorOf(cameraData, "background", {0.55f, 0.75f, 0.9f, 1});
  auto* control = cameraObject->AddComponent<CameraControl>();
  control->cam = camera;
  control->moovingTransform = &rig->GetTransform();
  control->endlessPos = Vec3(cameraData, "position", {0, 0, -60});
  control->endlessRot = Vec3(cameraData, "rotation");
  rig->GetTransform().SetPosition(control->endlessPos);
  rig->GetTransform().SetEulerAngles(control->endlessRot);

  const engine::Json lightData = level.value("light", engine::Json::object());
  engine::GameObject* lightObject = world_.CreateGameObject("Light", root);
  lightObject->GetTransform().SetEulerAngles(Vec3(lightData, "rotation", {40, -30, 0}));
  auto* light = lightObject->AddComponent<engine::Light>();
  light->intensity = Float(lightData, "intensity", 1);
  return control;
}

}  // namespace thunk::scene
