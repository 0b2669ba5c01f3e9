/*
 * Builds a separate stage of weapon models, with its own camera that renders them into a texture,
 * and hands it all to the preview component. Weapon files are loaded into slots by catalogue
 * index, and each slot becomes one model, centred and scaled to a common size. Models, stage and
 * camera are all left inactive, so each must be switched on before a weapon shows. The stage's
 * objects share one layer, and the camera draws only that layer.
 */
#include "scene/WeaponPreviewBuilder.h"

#include <algorithm>
#include <string>

#include "engine/effects/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "progression/WeaponPreview3D.h"
#include "scene/ParticlesBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {
namespace {

// Covers the children present at the time of the call, so anything added to the stage later needs
// its layer set separately.
void SetLayer(engine::GameObject& object, int layer) {
  object.layer = layer;
  for (engine::Transform* child : object.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
}

// The group of the body a part belongs to, made on first use.
engine::Transform* Group(engine::World& world, engine::Transform* body, const char* name) {
  for (engine::Transform* child : body->Children())
    if (child->GetGameObject().name == name) return child;
  return &world.CreateGameObject(name, body)->GetTransform();
}

// One model: the weapon's visible parts under its body, centred and fitted to `size`.
engine::GameObject* BuildModel(engine::World& world, engine::Transform* root, const engine::Json& weapon, int index,
                               float size, engine::Vector3 tilt, const engine::Json& sparks) {
  using namespace data;
  // Two nested objects: the model stays unturned at its place on the stage, while the body below
  // carries the tilt, scale and centring offset.
  engine::GameObject* model = world.CreateGameObject("Preview" + std::to_string(index), root);
  engine::GameObject* body = world.CreateGameObject("Body", &model->GetTransform());
  bool shines = false;
  if (weapon.is_object() && weapon.contains("parts") && weapon["parts"].is_array()) {
    const std::string name = weapon.value("name", "Weapon");
    for (const auto& p : weapon["parts"]) {
      if (!p.is_object() || !p.contains("mesh")) continue;
      const engine::Json& mesh = p["mesh"];
      const bool unlit = !mesh.value("lit", true);
      const bool seeThrough = ColorOf(mesh, "color").a < 1;
      shines |= unlit;
      // Unlit wins when a part is both unlit and see-through; solid lit parts sit directly under
      // the body.
      engine::Transform* parent = unlit        ? Group(world, &body->GetTransform(), "unlit")
                                  : seeThrough ? Group(world, &body->GetTransform(), "transparent")
                                               : &body->GetTransform();
      engine::GameObject* part = world.CreateGameObject(p.value("name", "Part"), parent);
      part->GetTransform().SetLocalPosition(Vec3(p, "position"));
      part->GetTransform().SetLocalEulerAngles(Vec3(p, "rotation"));
      AddMeshRenderer(*part, mesh, name + "/preview");
    }
  }
  // Centre the parts on the model and fit the longest side.
  std::vector<engine::Renderer*> renderers;
  // Measured while the body is still unscaled and unturned, so the bounds are the parts' own
  // sizes.
  body->GetComponentsInChildren<engine::Renderer>(renderers, true);
  if (!renderers.empty()) {
    engine::Vector3 lo = renderers.front()->GetBounds().Min(), hi = renderers.front()->GetBounds().Max();
    for (engine::Renderer* r : renderers) {
      const engine::Bounds b = r->GetBounds();
      lo = {std::min(lo.x, b.Min().x), std::min(lo.y, b.Min().y), std::min(lo.z, b.Min().z)};
      hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y), std::max(hi.z, b.Max().z)};
    }
    const engine::Vector3 extent = hi - lo;
    const float longest = std::max({extent.x, extent.y, extent.z, 0.001f});
    const float scale = size / longest;
    // Bounds are in world space; taking off the model's position gives the centre relative to the
    // model. This relies on nothing above the body being turned or scaled.
    const engine::Vector3 centre = (lo + hi) * 0.5f - model->GetTransform().Position();
    const engine::Quaternion turn = engine::Quaternion::Euler(tilt);
    body->GetTransform().SetLocalScale({scale, scale, scale});
    body->GetTransform().SetLocalRotation(turn);
    // The offset goes through the same scale and turn as the parts, so their centre lands on the
    // model's origin. With size 3, a longest side of 6 and centre (0, 1, 0), the scale is 0.5; the
    // default half turn puts that centre at (0, -0.5, 0) and this offset is (0, 0.5, 0).
    body->GetTransform().SetLocalPosition(turn * (centre * -scale));
  }
  // Added after the measuring, so the sparks do not affect the fit. They are made only for weapons
  // with an unlit part.
  if (shines) {
    engine::Transform* group = Group(world, &body->GetTransform(), "particles");
    BuildParticleSystem(world, group, "Sparks", sparks);
  }
  model->SetActive(false);
  return model;
}

}  // namespace

// Returns one entry per index, null where no file claimed it; a negative count gives an empty
// list. If two files give the same index, the later one in the list wins.
std::vector<engine::Json> WeaponFiles(int count) {
  std::vector<engine::Json> files(static_cast<size_t>(std::max(count, 0)));
  if (auto list = engine::Resources::LoadJson("Weapons/WeaponList"); list && list->contains("weapons")) {
    for (const auto& name : (*list)["weapons"]) {
      if (!name.is_string()) continue;
      auto weapon = engine::Resources::LoadJson("Weapons/" + name.get<std::string>());
      const int index = weapon && weapon->is_object() ? weapon->value("index", -1) : -1;
      // A file without an index reads as -1 and is dropped. With a count of 20, index 19 is the
      // last one kept.
      if (index >= 0 && index < count) files[static_cast<size_t>(index)] = std::move(*weapon);
    }
  }
  return files;
}

void BuildWeaponPreview(engine::World& world, engine::Transform* root, WeaponPreview3D& preview, int count,
                        const engine::Json& tuning) {
  using namespace data;
  const int layer = tuning.value("layer", 29);
  engine::GameObject* stage = world.CreateGameObject("PreviewRoot", root);
  stage->GetTransform().SetPosition(Vec3(tuning, "position", {0, -500, 0}));

  const std::vector<engine::Json> files = WeaponFiles(count);
  const float size = Float(tuning, "modelSize", 3);
  const engine::Json sparks = tuning.value("particles", engine::Json::object());
  // Weapons are drawn tip down; the turntable shows them tip up, leaning.
  const engine::Vector3 tilt = Vec3(tuning, "modelRotation", {0, 0, 180});
  // Positions in this list are catalogue indices, so a missing file still gets an empty model
  // instead of shifting the later ones.
  preview.weapons.clear();
  for (int i = 0; i < count; ++i) {
    if (files[static_cast<size_t>(i)].is_null()) engine::Log::Error("[WeaponPreview3D] no weapon file for index " + std::to_string(i));
    engine::GameObject* model = BuildModel(world, &stage->GetTransform(), files[static_cast<size_t>(i)], i, size, tilt, sparks);
    preview.weapons.emplace_back(model);
  }

  engine::GameObject* cameraObject = world.CreateGameObject("PreviewCamera", &preview.GetGameObject().GetTransform());
  // Placed from the stage's world position, because the camera hangs under the preview's object
  // and not under the stage.
  cameraObject->GetTransform().SetPosition(stage->GetTransform().Position() + Vec3(tuning, "cameraOffset", {0, 0, -7}));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = Float(tuning, "fieldOfView", 30);
  camera->cullingMask = 1u << layer;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = ColorOf(tuning, "background", {0, 0, 0, 0});
  camera->depth = -10;
  const int pixels = tuning.value("texturePixels", 512);
  preview.texture = std::make_shared<engine::RenderTexture>(pixels, pixels);
  // The camera and the screen texture hold plain pointers to this render texture, which the
  // preview owns. Replacing it means updating both of them.
  camera->SetTargetTexture(preview.texture.get());
  preview.screenTexture = std::make_shared<engine::Texture>(1, 1);
  preview.screenTexture->source = preview.texture.get();
  preview.screenTexture->name = "WeaponPreview";
  cameraObject->SetActive(false);

  preview.previewCamera = cameraObject;
  preview.previewRoot = stage;
  // Has to follow the building of the models, or their parts would miss the layer and stay out of
  // the camera's mask.
  SetLayer(*stage, layer);
  stage->SetActive(false);

  // Missing numbers keep the preview's current values; the curve instead falls back to an ease
  // from 0 to 1 over 1.5.
  preview.speed = Float(tuning, "speed", preview.speed);
  preview.idleSpeed = Float(tuning, "idleSpeed", preview.idleSpeed);
  preview.maxIdlespeed = Float(tuning, "maxIdlespeed", preview.maxIdlespeed);
  preview.curve = Curve(tuning, "curve", engine::AnimationCurve::EaseInOut(0, 0, 1.5f, 1));
  preview.ambientColor = ColorOf(tuning, "ambientColor", preview.ambientColor);
  preview.closeMaterial = engine::Material::Create(
      {.name = "PreviewClosed", .color = ColorOf(tuning, "closeColor", {0.16f, 0.17f, 0.22f, 1}), .lit = false});
}

}  // namespace thunk::scene
