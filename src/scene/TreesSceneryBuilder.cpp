/*
 * Builds the Trees background and sun light as two hidden objects under the level and stores their
 * transforms in the generator. BuildBackground makes one object per parallax layer, then the sun's
 * disc, the sky with the function that makes further parts of it, and the ambient heights.
 * BuildLight hangs the rays and the lens glow on one holder, so they move together. The disc, rays
 * and lens use textures painted here pixel by pixel, which AddSprite turns into unlit sprites of a
 * given height.
 */
#include "scene/TreesSceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "modes/trees/TreesBgAmbientLight.h"
#include "modes/trees/TreesBgControl.h"
#include "modes/trees/TreesGeneration.h"
#include "modes/trees/TreesSkyPartGenerator.h"
#include "modes/trees/TreesSunLight.h"
#include "scene/LevelBuilder.h"
#include "scene/PropsBuilder.h"
#include "scene/SceneData.h"

namespace thunk::scene {

using namespace data;

namespace {

// A soft round glow, white-tinted by its colours so its alpha alone fades it: a bright core,
// a halo and, for a lens, faint rings.
std::shared_ptr<engine::Texture> GlowTexture(const char* name, const engine::Color& core, const engine::Color& halo,
                                             float rings) {
  constexpr int kSide = 256;
  auto texture = std::make_shared<engine::Texture>(kSide, kSide, engine::Color::Clear());
  texture->name = name;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Pixel centres are mapped to -1..1 on both axes, so r is 0 in the middle and 1 where the
      // circle meets the texture's sides. Column 0 gives about -0.996.
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // The corners keep the clear colour the texture was made with.
      if (r >= 1) continue;
      // The core falls off much faster than the halo: at r = 0.25 the core is about 0.08 while the
      // halo is still about 0.37.
      const float coreA = std::exp(-r * r * 40);
      const float haloA = std::exp(-r * r * 5) * 0.5f;
      // The ring peaks at r = 0.72 and drops to about a third of its strength 0.07 units to either
      // side. Zero or negative rings leave it out.
      const float ring = rings > 0 ? std::exp(-std::pow((r - 0.72f) * 14, 2.0f)) * rings : 0;
      // Full strength up to r = 0.8, then a straight fall to 0 at the rim, so the halo does not
      // end in a visible edge. At r = 0.9 half is left.
      const float edge = engine::Mathf::Clamp01((1 - r) * 5);
      // The sum can pass 1, as in the middle where core and halo add up to about 1.5, so it is
      // clamped.
      const float a = engine::Mathf::Clamp01((coreA + haloA + ring) * edge);
      // The colour is the pure core colour out to about r = 0.1 and blends to the halo colour
      // beyond. The alphas of the two colours passed in are not used.
      const float t = engine::Mathf::Clamp01(coreA * 1.5f);
      texture->image.SetPixel(x, y, {halo.r + (core.r - halo.r) * t, halo.g + (core.g - halo.g) * t,
                                     halo.b + (core.b - halo.b) * t, a});
    }
  texture->Apply();
  return texture;
}

// A beam of light: bright along its middle line, fading to its sides and towards its far end.
std::shared_ptr<engine::Texture> RayTexture(const engine::Color& color) {
  constexpr int kWidth = 64, kHeight = 512;
  auto texture = std::make_shared<engine::Texture>(kWidth, kHeight, engine::Color::Clear());
  texture->name = "TreesSunRay";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float across = std::abs((static_cast<float>(x) + 0.5f) / kWidth * 2 - 1);
      const float along = (static_cast<float>(y) + 0.5f) / kHeight;  // 0 at the far end, 1 at the sun
      // The three factors narrow the beam to its middle line, weaken it towards the far end, and
      // close it over the last twelfth before the sun, so the bright end has no hard cut. On the
      // middle line halfway along, alpha is about 0.38; halfway out to a side it drops to about
      // 0.08.
      const float a = std::pow(1 - across, 2.2f) * std::pow(along, 1.4f) * engine::Mathf::Clamp01((1 - along) * 12);
      texture->image.SetPixel(x, y, {color.r, color.g, color.b, a});
    }
  texture->Apply();
  return texture;
}

// The size is the sprite's height in world units, and the width follows from the texture's shape.
// A glow 256 pixels high at size 60 gets about 4.27 pixels per unit. The lower limit of 0.01 keeps
// a zero size from dividing by zero.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, std::shared_ptr<engine::Texture> texture, float size,
                                  engine::BlendMode blend, const char* name) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  auto sprite = engine::Sprite::Create(texture, static_cast<float>(texture->Height()) / std::max(0.01f, size));
  sprite->name = name;
  renderer->SetSprite(std::move(sprite));
  renderer->SetSharedMaterial(engine::Material::Create({.name = name, .lit = false, .blend = blend}));
  return renderer;
}

}  // namespace

// Each part is hidden once it is complete, and only then handed to the generator. The camera may
// be null: TreesLevelBuilder passes none.
void TreesSceneryBuilder::Build(engine::Transform* level, TreesGeneration& generation, engine::Transform* camera,
                                const engine::Json& scenery) {
  engine::GameObject* bg = world_.CreateGameObject("TreesBg", level);
  BuildBackground(&bg->GetTransform(), scenery);
  bg->SetActive(false);
  generation.treesBg = &bg->GetTransform();

  engine::GameObject* light = world_.CreateGameObject("TreesLight", level);
  BuildLight(&light->GetTransform(), camera, scenery.value("sunLight", engine::Json::object()));
  light->SetActive(false);
  generation.treesLight = &light->GetTransform();
}

void TreesSceneryBuilder::BuildBackground(engine::Transform* bg, const engine::Json& scenery) {
  LevelBuilder levels(world_);
  PropsBuilder props(world_);
  auto* control = bg->GetGameObject().AddComponent<TreesBgControl>();
  const engine::Json layers = scenery.value("layers", engine::Json::object());
  // A slot holds references to the control's own fields, so writing through the table fills the
  // control and one loop serves all six layers.
  struct Slot {
    const char* name;
    engine::Transform*& layer;
    float& ratio;
  };
  const Slot slots[] = {{"bg", control->bg, control->ratioBg},
                        {"sun", control->sun, control->ratioSun},
                        {"rocks", control->rocks, control->ratioRocks},
                        {"hills", control->hills, control->ratioHills},
                        {"backTrees", control->backTrees, control->ratioBackTrees},
                        {"trees", control->trees, control->ratioTrees}};
  for (const Slot& slot : slots) {
    const engine::Json layer = layers.value(slot.name, engine::Json::object());
    // A missing layer is only logged. Its empty object is still made with a ratio of 1, so the
    // control has a transform for each layer.
    if (layer.empty()) engine::Log::Error(std::string("[TreesSceneryBuilder] no layer \"") + slot.name + "\"");
    engine::GameObject* object = world_.CreateGameObject(std::string("TreesBg_") + slot.name, bg);
    slot.layer = &object->GetTransform();
    slot.ratio = Float(layer, "ratio", 1);
    if (const auto it = layer.find("ridges"); it != layer.end() && it->is_array())
      for (const auto& ridge : *it) levels.BuildRidge(slot.layer, ridge, ridge.value("name", "Ridge"));
    for (const auto& node : layer.value("nodes", engine::Json::array()))
      props.BuildNode(node, slot.layer, std::string("Trees/Bg/") + slot.name);
  }
  // The sun's disc in its layer.
  const engine::Json sunDisc = scenery.value("sunDisc", engine::Json::object());
  // This has to follow the loop above, which sets control->sun.
  if (!sunDisc.empty() && control->sun) {
    engine::GameObject* disc = world_.CreateGameObject("SunDisc", control->sun);
    disc->GetTransform().SetLocalPosition(Vec3(sunDisc, "position", {30, 110, 245}));
    AddSprite(*disc, GlowTexture("TreesSun", ColorOf(sunDisc, "core", {1, 1, 0.92f, 1}),
                                 ColorOf(sunDisc, "halo", {1, 0.86f, 0.55f, 1}), 0),
              Float(sunDisc, "size", 60), engine::BlendMode::Alpha, "TreesSun");
  }

  // The sky: its first part stands in the scene; each copy is built from the same node.
  const engine::Json sky = scenery.value("sky", engine::Json::object());
  engine::GameObject* skyRoot = world_.CreateGameObject("TreesSky", bg);
  auto* parts = skyRoot->AddComponent<TreesSkyPartGenerator>();
  parts->generateStartOffset = Float(sky, "startOffset", 200);
  parts->generateStepOffset = Float(sky, "stepOffset", 160);
  const engine::Json part = sky.value("part", engine::Json::object());
  engine::World& world = world_;
  // The function outlives this call and this builder, which TreesLevelBuilder creates as a
  // temporary. It therefore holds its own copy of the part's data and refers to the world
  // directly, not through the builder. The world must outlive the generator.
  parts->makePart = [&world, part](engine::Transform* parent) {
    return PropsBuilder(world).BuildNode(part, parent, "Trees/Sky");
  };
  // The first part goes through the same function as later ones, so they all match. If it cannot
  // be built, generatePart is left as it was.
  if (engine::GameObject* first = parts->makePart(&skyRoot->GetTransform())) {
    first->SetActive(true);
    parts->generatePart = &first->GetTransform();
  } else {
    engine::Log::Error("[TreesSceneryBuilder] no sky part");
  }

  auto* ambient = bg->GetGameObject().AddComponent<TreesBgAmbientLight>();
  const engine::Json heights = scenery.value("ambient", engine::Json::object());
  ambient->y1 = Float(heights, "y1", 150);
  ambient->y2 = Float(heights, "y2", 400);
  ambient->y3 = Float(heights, "y3", 800);
}

// The holder carries the rays and the lens and starts at the height minLightsTrPos. The rays are
// measured from the holder, so moving it shifts the whole light without touching a sprite.
void TreesSceneryBuilder::BuildLight(engine::Transform* light, engine::Transform* camera, const engine::Json& sun) {
  auto* control = light->GetGameObject().AddComponent<TreesSunLight>();
  control->camTr = camera;
  control->minLighThreshold = Float(sun, "minThreshold", 60);
  control->maxLightThreshold = Float(sun, "maxThreshold", 360);
  // Alpha is given on a 0 to 255 scale here, so 300 in the data becomes 255.
  control->maxLightAlpha = engine::Mathf::Clamp(Float(sun, "maxAlpha", 90), 0, 255);
  // The positions fall back to the thresholds, so those must be read first. With neither given,
  // the holder starts at y = 60.
  control->minLightsTrPos = Float(sun, "minPos", control->minLighThreshold);
  control->maxLightTrPos = Float(sun, "maxPos", control->maxLightThreshold);
  engine::GameObject* holder = world_.CreateGameObject("Rays", light);
  control->lightsTr = &holder->GetTransform();
  holder->GetTransform().SetLocalPosition({0, control->minLightsTrPos, 0});

  // All rays share this one texture; they differ only in place, angle, width and length.
  const auto rayTexture = RayTexture(ColorOf(sun, "rayColor", {1, 0.95f, 0.8f, 1}));
  for (const auto& ray : sun.value("rays", engine::Json::array())) {
    engine::GameObject* object = world_.CreateGameObject("Ray", &holder->GetTransform());
    object->GetTransform().SetLocalPosition(Vec3(ray, "position"));
    object->GetTransform().SetLocalEulerAngles({0, 0, Float(ray, "angle", 0)});
    // Only x is scaled, so the width factor leaves the length alone. A beam of the default length
    // 120 is 15 units wide at factor 1, because the texture is 64 by 512, and 30 at factor 2.
    object->GetTransform().SetLocalScale({Float(ray, "width", 1), 1, 1});
    auto* sprite = AddSprite(*object, rayTexture, Float(ray, "length", 120), engine::BlendMode::Additive, "TreesSunRay");
    // The beam hangs from the sun: its pivot is its bright end.
    auto pivoted = std::make_shared<engine::Sprite>(*sprite->GetSprite());
    // The pivot is at the top middle, where the texture is painted for the sun's end. The ray's
    // position therefore places that end, and its angle swings the beam about it.
    pivoted->pivot = {0.5f, 1.0f};
    sprite->SetSprite(std::move(pivoted));
    control->lightSprites.push_back(sprite);
  }
  if (control->lightSprites.empty()) engine::Log::Error("[TreesSceneryBuilder] the sun light has no rays");
  const engine::Json lens = sun.value("lens", engine::Json::object());
  engine::GameObject* lensObject = world_.CreateGameObject("Lens", &holder->GetTransform());
  lensObject->GetTransform().SetLocalPosition(Vec3(lens, "position", {20, 40, 20}));
  control->lens = AddSprite(*lensObject,
                            GlowTexture("TreesLens", ColorOf(lens, "core", {1, 0.98f, 0.9f, 1}),
                                        ColorOf(lens, "halo", {1, 0.8f, 0.5f, 1}), Float(lens, "rings", 0.35f)),
                            Float(lens, "size", 40), engine::BlendMode::Additive, "TreesLens");
  // Called last, when the holder, the ray sprites and the lens are all in place.
  control->ResetLight();
}

}  // namespace thunk::scene
