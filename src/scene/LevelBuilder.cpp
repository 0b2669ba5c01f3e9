/*
 * Turns level data into scene objects: platforms with colliders, game components and generated
 * meshes, the game-over floor, the backdrop of ridges and props, and the camera rig with its sky
 * and light. BuildRow and BuildModeLevel both resolve a platform's kind by name and hand it to
 * BuildPlatform; the first returns the row and adds the floor, the second fills a ModeGeneration
 * and leaves its level inactive. Meshes are coloured per vertex, so the mesh functions carry the
 * shading and AddRenderer just attaches the result. BuildCamera can set the global ambient light,
 * which BuildModeLevel reads as a fallback, so the order of those two calls matters.
 */
#include "scene/LevelBuilder.h"

#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/object/GameObject.h"
#include "modes/ModeGeneration.h"
#include "play/CameraControl.h"
#include "play/GameOverTrigger.h"
#include "play/PlatformControl.h"
#include "play/PlatformThrustAnimation.h"
#include "play/PlatformThrustSound.h"
#include "play/TriggerAnimation.h"
#include "scene/SceneData.h"
#include "engine/json/Json.h"

namespace thunk::scene {

using namespace data;

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Alpha is left alone and nothing is clamped, so a factor above 1 may push a channel past 1.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// A small stable hash in [0, 1) for per-platform and per-strip variation.
float Hash(int a, int b) {
  // Unsigned arithmetic wraps by definition, so negative inputs and large products give the same
  // result on each run. The low 16 bits divided by 65536 stay below 1.
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// A quad whose four corners carry their own colours (counter-clockwise seen along -normal).
void Quad(engine::Mesh& m, const Vector3 (&p)[4], const Color (&c)[4], const Vector3& n) {
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.AddQuad(p, uv, c[0], n);
  // AddQuad takes a single colour, so the four entries it has just appended are overwritten here.
  // This relies on it adding one colour per corner, in the order of p.
  for (int i = 0; i < 4; ++i) m.colors[m.colors.size() - 4 + static_cast<size_t>(i)] = c[i];
}

// Call it once the mesh is complete: Changed is signalled here and the mesh is then moved into the
// renderer. Each call creates its own material, drawn from both sides, so the winding of a quad
// does not decide whether it is seen.
void AddRenderer(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, const std::string& name, bool lit) {
  mesh->Changed();
  auto* renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->SetSharedMaterial(engine::Material::Create({.name = name, .lit = lit, .doubleSided = true}));
}

// A platform's look, its origin the middle of the top face: a pillar running `drop` units
// below the top (so it reaches past the screen's lower edge), shaded round across its front in
// vertical strips of slightly varied tone, darker with depth, and a cap whose rim is bevelled.
std::shared_ptr<engine::Mesh> PlatformMesh(float width, float depth, float drop, const Color& body,
                                           const Color& top, int seed) {
  auto m = std::make_shared<engine::Mesh>();
  const float hw = width / 2, hd = depth / 2;
  const Color deep = Shade(body, 0.45f);
  // The body: front strips, then the back and sides plainly.
  const int strips = std::max(3, static_cast<int>(width / 1.2f));
  // The body starts at -0.6, inside the cap that reaches down to -1.1, so the seam stays covered.
  // The strips change colour at -4, and drop has to be larger than 4 for the lower part to run
  // downwards.
  const float y0 = -0.6f, y1 = -4.0f, y2 = -drop;
  for (int i = 0; i < strips; ++i) {
    const float u0 = static_cast<float>(i) / strips, u1 = static_cast<float>(i + 1) / strips;
    const float x0 = -hw + width * u0, x1 = -hw + width * u1;
    // The sine peaks in the middle of the front: about 0.84 for the first of 8 strips and 1.07 for
    // the two central ones, which makes a flat face look round.
    const float round = 0.78f + 0.3f * std::sin(3.14159f * (u0 + u1) / 2);
    // The hash varies each strip by up to 7 percent either way. It depends on the seed and strip
    // index alone, so a rebuilt platform looks the same.
    const Color c = Shade(body, round * (0.93f + 0.14f * Hash(seed, i)));
    const Color shadow = Shade(c, 0.7f);
    const Vector3 n{0, 0, -1};
    // The upper band darkens towards the top, like a shadow cast by the cap. The band below it
    // fades to a deep tone that all strips share, so their differences vanish with depth.
    Quad(*m, {{x0, y1, -hd}, {x1, y1, -hd}, {x1, y0, -hd}, {x0, y0, -hd}}, {c, c, shadow, shadow}, n);
    Quad(*m, {{x0, y2, -hd}, {x1, y2, -hd}, {x1, y1, -hd}, {x0, y1, -hd}}, {deep, deep, c, c}, n);
  }
  Quad(*m, {{hw, y2, hd}, {-hw, y2, hd}, {-hw, y0, hd}, {hw, y0, hd}}, {deep, deep, body, body}, {0, 0, 1});
  Quad(*m, {{-hw, y2, hd}, {-hw, y2, -hd}, {-hw, y0, -hd}, {-hw, y0, hd}}, {deep, deep, body, body}, {-1, 0, 0});
  Quad(*m, {{hw, y2, -hd}, {hw, y2, hd}, {hw, y0, hd}, {hw, y0, -hd}}, {deep, deep, body, body}, {1, 0, 0});

  // The cap: a lip a little wider than the body, a light bevel band and the top face.
  const float lip = 0.3f, bevel = 0.35f, capDrop = 1.1f;
  // For a width of 10 the cap is 5.3 from the middle at its outer edge and 4.95 at the flat top,
  // 0.05 short of the body's side. The bevel goes in and down by the same 0.35, a slope of 45
  // degrees.
  const float ow = hw + lip, od = hd + lip, iw = ow - bevel, id = od - bevel;
  const Color rim = Shade(top, 0.82f), face = top, light = Mix(top, Color::White(), 0.35f);
  // The flat top lies at y 0, level with the top of the solid collider when the body has no
  // pillarTop offset.
  Quad(*m, {{-iw, 0, -id}, {iw, 0, -id}, {iw, 0, id}, {-iw, 0, id}}, {light, light, light, light}, {0, 1, 0});
  // Sine and cosine of 45 degrees, so the bevel normals have unit length and match the slope.
  const float s = 0.7071f;
  Quad(*m, {{-ow, -bevel, -od}, {ow, -bevel, -od}, {iw, 0, -id}, {-iw, 0, -id}}, {light, light, light, light}, {0, s, -s});
  Quad(*m, {{ow, -bevel, od}, {-ow, -bevel, od}, {-iw, 0, id}, {iw, 0, id}}, {light, light, light, light}, {0, s, s});
  Quad(*m, {{-ow, -bevel, od}, {-ow, -bevel, -od}, {-iw, 0, -id}, {-iw, 0, id}}, {light, light, light, light}, {-s, s, 0});
  Quad(*m, {{ow, -bevel, -od}, {ow, -bevel, od}, {iw, 0, id}, {iw, 0, -id}}, {light, light, light, light}, {s, s, 0});
  Quad(*m, {{-ow, -capDrop, -od}, {ow, -capDrop, -od}, {ow, -bevel, -od}, {-ow, -bevel, -od}}, {rim, rim, face, face}, {0, 0, -1});
  Quad(*m, {{ow, -capDrop, od}, {-ow, -capDrop, od}, {-ow, -bevel, od}, {ow, -bevel, od}}, {rim, rim, face, face}, {0, 0, 1});
  Quad(*m, {{-ow, -capDrop, od}, {-ow, -capDrop, -od}, {-ow, -bevel, -od}, {-ow, -bevel, od}}, {rim, rim, face, face}, {-1, 0, 0});
  Quad(*m, {{ow, -capDrop, -od}, {ow, -capDrop, od}, {ow, -bevel, od}, {ow, -bevel, -od}}, {rim, rim, face, face}, {1, 0, 0});
  const Color under = Shade(top, 0.55f);
  // Closes the cap from below; where the lip overhangs the body this face would otherwise be a
  // gap.
  Quad(*m, {{-ow, -capDrop, od}, {ow, -capDrop, od}, {ow, -capDrop, -od}, {-ow, -capDrop, -od}}, {under, under, under, under}, {0, -1, 0});
  return m;
}

// A vertical gradient filling a quad facing -z: stops as [y, [r, g, b]] from bottom to top.
std::shared_ptr<engine::Mesh> SkyMesh(const engine::Json& stops, float width) {
  auto m = std::make_shared<engine::Mesh>();
  std::vector<std::pair<float, Color>> s;
  if (stops.is_array())
    for (const auto& stop : stops)
      if (stop.is_array() && stop.size() == 2 && stop[0].is_number()) {
        // ColorOf looks a colour up by key, so the bare colour of the stop is wrapped in a small
        // object first.
        const engine::Json holder = {{"c", stop[1]}};
        s.emplace_back(stop[0].get<float>(), ColorOf(holder, "c", {0.55f, 0.76f, 0.92f, 1}));
      }
  // A gradient needs two stops to form a band. With fewer usable ones the whole list is replaced
  // by a default sky from -100 to 100.
  if (s.size() < 2) s = {{-100, {0.7f, 0.85f, 0.95f, 1}}, {100, {0.45f, 0.7f, 0.92f, 1}}};
  const float hw = width / 2;
  // Neighbouring bands share a stop, so height and colour continue without a seam. Stops are used
  // in the order given and not sorted, so the data must list them from bottom to top.
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const float a = s[i].first, b = s[i + 1].first;
    const Color ca = s[i].second, cb = s[i + 1].second;
    Quad(*m, {{-hw, a, 0}, {hw, a, 0}, {hw, b, 0}, {-hw, b, 0}}, {ca, ca, cb, cb}, {0, 0, -1});
  }
  return m;
}

// A rolling ridge of hills: a sum of sines over x, filled down to baseY, its colour fading
// to bottomColor below the crest.
std::shared_ptr<engine::Mesh> RidgeMesh(const engine::Json& j) {
  auto m = std::make_shared<engine::Mesh>();
  const float x0 = Float(j, "from", -300), x1 = Float(j, "to", 300), step = Float(j, "step", 1.5f);
  const float y = Float(j, "y", 0), base = Float(j, "baseY", -100);
  const Color top = ColorOf(j, "color", {0.45f, 0.62f, 0.7f, 1});
  const Color bottom = ColorOf(j, "bottomColor", top);
  // Each wave is [amplitude, length, phase], added to the base height y. The length divides x, so
  // a value of 20 repeats about every 126 units; all three must be numbers and the length must not
  // be zero.
  auto height = [&](float x) {
    float h = y;
    if (const auto it = j.find("waves"); it != j.end() && it->is_array())
      for (const auto& w : *it)
        if (w.is_array() && w.size() == 3)
          h += w[0].get<float>() * std::sin(x / w[1].get<float>() + w[2].get<float>());
    return h;
  };
  // The count is rounded down and the slices widened to end exactly at x1: 0 to 10 with step 3
  // gives 3 slices of 3.33. The lower limits prevent a zero step and an empty ridge.
  const int n = std::max(1, static_cast<int>((x1 - x0) / std::max(0.1f, step)));
  for (int i = 0; i < n; ++i) {
    const float a = x0 + (x1 - x0) * i / n, b = x0 + (x1 - x0) * (i + 1) / n;
    // Adjacent slices evaluate the height at the same x, so the crest has no gaps. The colour
    // fades over the whole column from crest to base.
    Quad(*m, {{a, base, 0}, {b, base, 0}, {b, height(b), 0}, {a, height(a), 0}}, {bottom, bottom, top, top}, {0, 0, -1});
  }
  return m;
}

// How far the arming volume reaches past each side of a platform.
constexpr float kArmSideReach = 4;

}  // namespace

// Position is the middle of the top face in world space. A missing value falls back to its
// default, so even an empty kind produces a platform, 10 wide, 6 high and 8 deep.
engine::GameObject* LevelBuilder::BuildPlatform(engine::Transform* root, const std::string& name,
                                                const engine::Json& kind, float x, float y, float baseAngle) {
  const float width = Float(kind, "width", 10);
  const float height = Float(kind, "height", 6);
  const float depth = Float(kind, "depth", 8);
  // The arming volume runs from the bottom of the solid box to this far above the face. With
  // height 6 and arm 3 its centre is at -1.5 and its size 9, so it spans -6 to 3.
  const float arm = Float(kind, "armHeight", 3);
  engine::GameObject* platform = world_.CreateGameObject(name, root);
  platform->GetTransform().SetPosition({x, y, 0});
  // A platform tilted by -baseAngle about z: a weapon upright to its face reads baseAngle
  // less, which the landing test adds back.
  platform->GetTransform().SetEulerAngles({0, 0, -baseAngle});
  // The solid collider is the platform's own, or its first child's ("groundChild"; under a
  // moving part tagged `movingTag` when the kind names one).
  engine::GameObject* ground = platform;
  // Parent of the visible body, changed below just for the case in which the look moves with the
  // collider.
  engine::Transform* lookParent = &platform->GetTransform();
  // With neither key the platform carries both collider and look. A movingTag alone puts both on a
  // tagged "Moving" child. A groundChild puts the collider on "Ground", inside a tagged "Moving"
  // object if a tag is given, and the look stays on the platform.
  if (const std::string movingTag = kind.value("movingTag", "");
      !movingTag.empty() && !kind.value("groundChild", false)) {
    // A moving platform: its first child moves, carrying the solid collider and the look.
    ground = world_.CreateGameObject("Moving", &platform->GetTransform());
    ground->tag = movingTag;
    lookParent = &ground->GetTransform();
  } else if (kind.value("groundChild", false)) {
    engine::Transform* holder = &platform->GetTransform();
    if (const std::string movingTag = kind.value("movingTag", ""); !movingTag.empty()) {
      engine::GameObject* moving = world_.CreateGameObject("Moving", holder);
      moving->tag = movingTag;
      holder = &moving->GetTransform();
    }
    ground = world_.CreateGameObject("Ground", holder);
  }
  // Centred half its height below the origin, so the top of the box is exactly the landing face at
  // y 0.
  ground->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -height / 2, 0}, .size = {width, height, depth}});
  // The arming volume reaches well past the sides: a weapon stuck steeply with its tip on the
  // edge stands beyond it, and its next throw must still leave the volume to be armed.
  platform->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
      .center = {0, (arm - height) / 2, 0}, .size = {width + 2 * kArmSideReach, height + arm, depth + 2},
      .isTrigger = true});

  // The control sits on the platform root, whichever object holds the solid collider.
  auto* control = platform->AddComponent<PlatformControl>();
  control->width = width;
  control->heightUp = Float(kind, "heightUp", 0);
  control->heightDown = Float(kind, "heightDown", 0);
  control->selfUp = Float(kind, "selfUp", 0);
  control->selfDown = Float(kind, "selfDown", 0);
  control->canSpawnObstacle = kind.value("canSpawnObstacle", false);
  control->playAnim = kind.value("playAnim", false);
  control->baseAngle = baseAngle;
  if (kind.contains("tag")) platform->tag = kind.value("tag", "");

  // Either known add-on also sets resetAdd on the control. An unknown name is logged and the
  // platform is still built, without the add-on.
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

  // The look: a pillar from the top face down past the screen's edge, with a bevelled cap.
  engine::GameObject* body = world_.CreateGameObject("Body", lookParent);
  // A prop standing on the pillar ("pillarTop" below the landing face) is the landing face.
  body->GetTransform().SetLocalPosition({0, Float(kind, "pillarTop", 0), 0});
  // Derived from the position, so the same layout gives the same tones on each build: x 10 and y 2
  // make a seed of 96.
  const int seed = static_cast<int>(std::lround(x * 7 + y * 13));
  // Between 0.94 and 1.06, applied to the pillar colour alone; the top keeps the colour of the
  // data.
  const float tint = 0.94f + 0.12f * Hash(seed, 99);
  // The pillar is at least as long as the solid box is high, even if the kind names a shorter
  // drop.
  AddRenderer(*body,
              PlatformMesh(width, depth, std::max(height, Float(kind, "drop", 90)),
                           Shade(ColorOf(kind, "color", {0.45f, 0.3f, 0.2f, 1}), tint),
                           ColorOf(kind, "topColor", {0.35f, 0.7f, 0.3f, 1}), seed),
              name + "/Body", true);
  return platform;
}

std::vector<engine::GameObject*> LevelBuilder::BuildRow(engine::Transform* root, const engine::Json& level,
                                                        const engine::Json& kinds) {
  std::vector<engine::GameObject*> row;
  const engine::Json empty = engine::Json::object();
  if (level.contains("platforms") && level["platforms"].is_array())
    for (const auto& p : level["platforms"]) {
      const std::string kindName = p.value("kind", "");
      // An unknown kind is logged and built from defaults instead of being skipped, so the row
      // keeps one entry per listed platform and its indexes still match the data.
      const engine::Json* kind = kinds.is_object() && kinds.contains(kindName) ? &kinds[kindName] : nullptr;
      if (!kind) engine::Log::Error("[LevelBuilder] unknown platform kind \"" + kindName + "\"");
      // The name takes the size before the new entry is added, so numbering starts at Platform0.
      row.push_back(BuildPlatform(root, "Platform" + std::to_string(row.size()), kind ? *kind : empty,
                                  Float(p, "x", 0), Float(p, "y", 0), Float(p, "baseAngle", 0)));
    }
  if (row.empty()) engine::Log::Error("[LevelBuilder] the test level has no platforms");
  // Built even when the row is empty.
  BuildFloor(root, level);
  return row;
}

// With the defaults the floor is a slab 600 wide and 4 thick around y -80, from -82 to -78.
// Missing floor data therefore still gives a floor.
engine::GameObject* LevelBuilder::BuildFloor(engine::Transform* root, const engine::Json& level) {
  const engine::Json floorData = level.value("floor", engine::Json::object());
  engine::GameObject* floor = world_.CreateGameObject("GameOverFloor", root);
  floor->tag = "GameOverTrigger";
  floor->GetTransform().SetPosition({Float(floorData, "x", 0), Float(floorData, "y", -80), 0});
  floor->AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {Float(floorData, "width", 600), 4, Float(floorData, "depth", 60)}});
  floor->AddComponent<GameOverTrigger>();
  return floor;
}

// A level without a backdrop entry yields an empty object here, and then nothing is built.
void LevelBuilder::BuildBackdrop(engine::Transform* root, const engine::Json& level) {
  const engine::Json backdrop = level.value("backdrop", engine::Json::object());
  if (const auto it = backdrop.find("ridges"); it != backdrop.end() && it->is_array())
    for (const auto& ridge : *it) BuildRidge(root, ridge, "Ridge");
  BuildProps(root, backdrop.value("props", engine::Json::array()), "Backdrop");
}

engine::GameObject* LevelBuilder::BuildRidge(engine::Transform* root, const engine::Json& ridge, const std::string& name) {
  engine::GameObject* object = world_.CreateGameObject(name, root);
  object->GetTransform().SetLocalPosition({0, 0, Float(ridge, "z", 200)});
  // Unlit, so a ridge shows the colours of its data whatever the level's light is.
  AddRenderer(*object, RidgeMesh(ridge), "Backdrop/" + name, false);
  return object;
}

// The owner prefixes the renderer's name, as in "Backdrop/Prop", so props of different levels can
// be told apart. Anything but an array is ignored.
void LevelBuilder::BuildProps(engine::Transform* root, const engine::Json& props, const std::string& owner) {
  if (!props.is_array()) return;
  for (const auto& prop : props) {
    engine::GameObject* object = world_.CreateGameObject(prop.value("name", "Prop"), root);
    object->GetTransform().SetLocalPosition(Vec3(prop, "position"));
    object->GetTransform().SetLocalEulerAngles(Vec3(prop, "rotation"));
    // Scale has its own default of 1, so a prop that gives none keeps the size of its mesh.
    object->GetTransform().SetLocalScale(Vec3(prop, "scale", {1, 1, 1}));
    AddMeshRenderer(*object, prop.value("mesh", engine::Json::object()), owner + "/" + object->name);
  }
}

void LevelBuilder::BuildModeLevel(engine::Transform* root, const std::string& name, const engine::Json& layout,
                                  const engine::Json& testLevel, const engine::Json& kinds,
                                  ModeGeneration& generation) {
  engine::GameObject* level = world_.CreateGameObject(name, root);
  // A layout without a platforms key borrows the test level's row. An empty list still counts as
  // its own and ends in the error below.
  const bool own = layout.contains("platforms");
  const engine::Json& row = own ? layout : testLevel;
  const engine::Json empty = engine::Json::object();
  if (const auto it = row.find("platforms"); it != row.end() && it->is_array())
    for (const auto& p : *it) {
      const std::string kindName = p.value("kind", "");
      const engine::Json* kind = kinds.is_object() && kinds.contains(kindName) ? &kinds[kindName] : nullptr;
      if (!kind) engine::Log::Error("[LevelBuilder] " + name + ": unknown platform kind \"" + kindName + "\"");
      // Names and the emptiness check below use the size of this list, so generation should arrive
      // with no platforms in it.
      generation.platforms.emplace_back(BuildPlatform(&level->GetTransform(),
                                                      "Platform" + std::to_string(generation.platforms.size()),
                                                      kind ? *kind : empty, Float(p, "x", 0), Float(p, "y", 0),
                                                      Float(p, "baseAngle", 0)));
    }
  if (generation.platforms.empty()) engine::Log::Error("[LevelBuilder] " + name + " has no platforms");
  // Props come from the layout even when the platforms are borrowed.
  BuildProps(&level->GetTransform(), layout.value("props", engine::Json::array()), name);
  generation.level = level;
  // Read from the same source as the platforms, so the spawn value belongs to the row that was
  // built.
  generation.spawn = row.value("spawn", 0);
  // Without an ambient entry the level keeps the global ambient light in force at this moment,
  // which is why BuildCamera should have run before if its value is wanted.
  generation.ambientColor = ColorOf(layout, "ambient", engine::RenderSettings::Main().ambientLight);
  // Switched off last, once its children exist, so the level stays out of play until something
  // activates it.
  level->SetActive(false);
}

CameraControl* LevelBuilder::BuildCamera(engine::Transform* root, const engine::Json& level) {
  const engine::Json cameraData = level.value("camera", engine::Json::object());
  // The camera and the sky are children of this rig. Moving the rig carries both, while a local
  // move of the camera object leaves the sky where it is.
  engine::GameObject* rig = world_.CreateGameObject("CameraRig", root);
  engine::GameObject* cameraObject = world_.CreateGameObject("MainCamera", &rig->GetTransform());
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // The view is orthographic, so the near plane may lie behind the camera. From the default z of
  // -60, unrotated, the range covers world z from -260 to 340, which includes ridges at their
  // default 200.
  camera->nearClipPlane = -200;
  camera->farClipPlane = 400;
  camera->orthographicSize = Float(cameraData, "size", 48);
  camera->backgroundColor = ColorOf(cameraData, "background", {0.55f, 0.75f, 0.9f, 1});
  // The sky: a gradient on a plane far behind everything, moving with the camera.
  if (cameraData.contains("sky")) {
    engine::GameObject* sky = world_.CreateGameObject("Sky", &rig->GetTransform());
    // Must stay below the far plane of 400 or the sky is clipped; the default leaves 20 units.
    sky->GetTransform().SetLocalPosition({0, 0, Float(cameraData, "skyDistance", 380)});
    // The heights of the stops are relative to the rig, so y 0 of the gradient is level with it.
    AddRenderer(*sky, SkyMesh(cameraData["sky"], 600), "Sky", false);
  }
  auto* control = cameraObject->AddComponent<CameraControl>();
  control->cam = camera;
  // The control is given the rig, not the camera object, as the transform to move.
  control->moovingTransform = &rig->GetTransform();
  rig->GetTransform().SetPosition(Vec3(cameraData, "position", {0, 0, -60}));
  rig->GetTransform().SetEulerAngles(Vec3(cameraData, "rotation"));

  const engine::Json lightData = level.value("light", engine::Json::object());
  engine::GameObject* lightObject = world_.CreateGameObject("Light", root);
  lightObject->GetTransform().SetEulerAngles(Vec3(lightData, "rotation", {40, -30, 0}));
  auto* light = lightObject->AddComponent<engine::Light>();
  light->intensity = Float(lightData, "intensity", 1);
  light->color = ColorOf(lightData, "color", engine::Color::White());
  // This is a global setting: a level without the entry leaves the earlier ambient light in force.
  if (lightData.contains("ambient")) engine::RenderSettings::Main().ambientLight = ColorOf(lightData, "ambient");
  return control;
}

}  // namespace thunk::scene
