/*
 * Builds a small 3D scene for the logo and shows it as a flat picture in the menu. The camera on
 * the stage draws the letters into a render texture, a sprite wraps that texture, and the image on
 * the menu window displays the sprite. LogoControl receives the model, its animator, the stage and
 * the texture. Without the data file the stage and the picture are still built, from default
 * values and with no letters.
 */
#include "scene/LogoBuilder.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/World.h"
#include "engine/ui/UiImage.h"
#include "scene/AnimationData.h"
#include "scene/SceneData.h"
#include "scene/ScreenBuilder.h"
#include "screens/LogoControl.h"

namespace thunk::scene {

namespace {

// Sets the layer on the object and then on its descendants by recursion. Objects added to the tree
// afterwards keep their own layer, so call it when the tree is complete.
void SetLayer(engine::GameObject& object, int layer) {
  object.layer = layer;
  for (engine::Transform* child : object.GetTransform().Children()) SetLayer(child->GetGameObject(), layer);
}

}  // namespace

void BuildLogo(engine::World& world, ScreenBuilder& b, engine::GameObject* menuWindow) {
  using namespace data;
  engine::Json logo = engine::Json::object();
  if (auto loaded = engine::Resources::LoadJson("Gui/Logo"); loaded && loaded->is_object())
    logo = std::move(*loaded);
  else
    engine::Log::Error("[LogoBuilder] Gui/Logo is missing: no logo");

  engine::GameObject* stage = world.CreateGameObject("LogoStage");
  stage->GetTransform().SetPosition(Vec3(logo, "stagePosition", {0, 1000, 0}));
  engine::GameObject* model = world.CreateGameObject("Logo", &stage->GetTransform());
  for (const engine::Json& part : logo.value("parts", engine::Json::array())) {
    if (!part.is_object() || !part.contains("mesh")) continue;
    engine::GameObject* letter = world.CreateGameObject(part.value("name", "Letter"), &model->GetTransform());
    letter->GetTransform().SetLocalPosition(Vec3(part, "position"));
    AddMeshRenderer(*letter, part["mesh"], "Logo");
  }
  auto* idle = model->AddComponent<engine::Animator>();
  idle->SetController(GuiAnimation("LogoIdle"));

  engine::GameObject* cameraObject = world.CreateGameObject("LogoCamera", &stage->GetTransform());
  cameraObject->GetTransform().SetLocalPosition(Vec3(logo, "cameraOffset", {0, 0, -9}));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = Float(logo, "fieldOfView", 32);
  const int layer = logo.value("layer", 28);
  // One bit per layer: layer 28 gives 1 << 28, so the mask selects that layer alone. The number
  // must stay within 0 to 31 for the shift to fit 32 bits.
  camera->cullingMask = 1u << layer;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // Zero alpha leaves the picture see-through where no letter is drawn.
  camera->backgroundColor = {0, 0, 0, 0};
  camera->depth = -10;
  const engine::Vector2 pixels = Vec2(logo, "texturePixels", {1024, 512});
  auto target = std::make_shared<engine::RenderTexture>(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  camera->SetTargetTexture(target.get());
  // This 1x1 texture stands in front of the render target: its source points there, which gives
  // the sprite a texture to wrap.
  auto shown = std::make_shared<engine::Texture>(1, 1);
  shown->source = target.get();
  shown->name = "Logo";
  SetLayer(*stage, layer);
  // The stage starts inactive, letters and camera together, and is handed to the control below.
  stage->SetActive(false);

  engine::GameObject* picture = b.Box(menuWindow, {.anchoredPosition = {0, 420}, .sizeDelta = {1000, 500}}, "Logo");
  auto* image = picture->AddComponent<engine::UiImage>(
      engine::UiImageDef{.sprite = engine::Sprite::Create(shown), .color = engine::Color::White()});
  auto* control = picture->AddComponent<LogoControl>();
  control->logo = model;
  control->anim = idle;
  control->stage = stage;
  const engine::Json& tilt = Section(logo, "control");
  // A missing key keeps the value the control already has.
  control->speed = Float(tilt, "speed", control->speed);
  control->maxAngleX = Float(tilt, "maxAngleX", control->maxAngleX);
  control->maxAngleY = Float(tilt, "maxAngleY", control->maxAngleY);
  control->maxAngleZ = Float(tilt, "maxAngleZ", control->maxAngleZ);
  control->curve = Curve(tilt, "curve", engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1));
  image->SetRaycastTarget(true);
  // The control keeps the render target alive as long as the picture shows it.
  control->texture = target;
}

}  // namespace thunk::scene
