/*
 * Shows one weapon model at a time and keeps it turning. SetWeapon picks the model, dresses its
 * renderers in the open or closed look and restarts the spin. Begin and End own the single spin
 * task: a drag ends it, turns the model directly, and starts it again on release with the speed of
 * the last drag step. rotX carries that step, and its sign decides which way the idle spin goes.
 * Enable and Disable swap the scene's ambient light for the preview's and back.
 */
#include "progression/WeaponPreview3D.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/PointerEventData.h"

namespace thunk {
namespace {

constexpr float kDegreesPerRadian = 0.017453292f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void WeaponPreview3D::Awake() {
  Instance();
  const int width = engine::Application::ScreenWidth();
  // Scales drag distances to a screen 1000 units wide, so the same swipe across the screen turns
  // the model equally at any resolution. A width of 2000 gives 0.5; an unknown width leaves pixels
  // as they are.
  ratioScreenX = width > 0 ? 1000.f / static_cast<float>(width) : 1;
  if (!previewCamera)
    if (engine::Camera* camera = GetGameObject().GetComponentInChildren<engine::Camera>(true))
      previewCamera = &camera->GetGameObject();
  // Without a root set in the scene, the parent of the first model serves, so the models are
  // expected to share one parent.
  if (!previewRoot && !weapons.empty() && weapons.front())
    if (engine::Transform* parent = weapons.front()->GetTransform().Parent()) previewRoot = &parent->GetGameObject();
  lastAmbient = engine::RenderSettings::Main().ambientLight;
}

bool WeaponPreview3D::Showing() const { return previewRoot && previewRoot->ActiveSelf(); }

void WeaponPreview3D::Enable() {
  // The scene's light has to be read before the next line overwrites it, because Disable puts this
  // value back.
  lastAmbient = engine::RenderSettings::Main().ambientLight;
  engine::RenderSettings::Main().ambientLight = ambientColor;
  if (previewRoot) previewRoot->SetActive(true);
  if (previewCamera) previewCamera->SetActive(true);
  Begin(0, 0);
}

void WeaponPreview3D::Disable() {
  // Keeps a Disable without a matching Enable from overwriting the scene's light with an old
  // value. It also guarantees that previewRoot is set below.
  if (!Showing()) return;
  engine::RenderSettings::Main().ambientLight = lastAmbient;
  End();
  previewRoot->SetActive(false);
  if (previewCamera) previewCamera->SetActive(false);
}

const std::vector<std::shared_ptr<engine::Material>>& WeaponPreview3D::OpenMaterials(engine::Renderer& renderer) {
  // Only the first call for a renderer reads its materials, so it must come before the closed look
  // is applied, or the closed material would be stored as its own. The returned reference stays
  // valid when the map grows.
  auto [it, added] = openMaterials_.try_emplace(renderer.InstanceId());
  if (added) it->second = renderer.SharedMaterials();
  return it->second;
}

void WeaponPreview3D::SetLook(engine::Renderer& renderer, bool open) {
  // Fetched even for the closed look, so that the renderer's own materials are recorded before
  // they are replaced.
  const auto& own = OpenMaterials(renderer);
  if (open || !closeMaterial) {
    renderer.SetSharedMaterials(own);
    return;
  }
  // One copy of closeMaterial per material slot, and at least one: a renderer with three materials
  // gets three copies, one with none gets one.
  renderer.SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(std::max<size_t>(1, own.size()), closeMaterial));
}

void WeaponPreview3D::SetWeapon(int index, ItemState look, ItemState /*weaponState*/) {
  // A refused index leaves the current model, its look and its spin as they were.
  if (index < 0 || index >= static_cast<int>(weapons.size()) || !weapons[static_cast<size_t>(index)]) {
    engine::Log::Error("[WeaponPreview3D] SetWeapon: weapon index " + std::to_string(index) + " has no model");
    return;
  }
  End();
  for (auto& model : weapons)
    if (model) model->SetActive(false);
  engine::GameObject& model = *weapons[static_cast<size_t>(index)];
  // Any look other than Closed counts as open.
  const bool open = look != ItemState::Closed;
  curWeaponSwapedRenderers.clear();
  if (!model.GetTransform().Children().empty()) {
    // Only the model's first child is dressed; further children of the model keep their materials.
    engine::GameObject& body = model.GetTransform().Children().front()->GetGameObject();
    // The body's own parts; the named sub-parts below are looked after on their own.
    for (engine::Transform* child : body.GetTransform().Children()) {
      engine::GameObject& part = child->GetGameObject();
      const std::string& name = part.name;
      if (name == "particles") {
        part.SetActive(open);
        continue;
      }
      std::vector<engine::Renderer*> renderers;
      part.GetComponentsInChildren<engine::Renderer>(renderers, true);
      for (engine::Renderer* renderer : renderers) {
        SetLook(*renderer, open);
        // Parts named "transparent" or "unlit" change their look like the rest but stay out of
        // this list.
        if (name != "transparent" && name != "unlit") curWeaponSwapedRenderers.push_back(renderer);
      }
    }
    if (auto* own = body.GetComponent<engine::Renderer>()) {
      SetLook(*own, open);
      // The body's own renderer goes to the front, ahead of those of its parts.
      curWeaponSwapedRenderers.insert(curWeaponSwapedRenderers.begin(), own);
    }
  }
  model.SetActive(true);
  rotateTransfrom = &model;
  // Each weapon starts from the same pose, whatever angle it was left at.
  model.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  currentIndex_ = index;
  Begin(0, 0);
}

void WeaponPreview3D::Begin(float startSpeed, float targetSpeed) {
  // A rotX of 0, as before any drag, counts as negative: with idleSpeed 0.5 the target is -0.5,
  // which Spin turns into +50 degrees per second.
  if (targetSpeed == 0) targetSpeed = rotX > 0 ? idleSpeed : -idleSpeed;
  // Ends the running spin first; otherwise two tasks would turn the model at once.
  End();
  currentSpeed_ = startSpeed;
  spin_ = StartTask(Spin(startSpeed, targetSpeed));
}

void WeaponPreview3D::End() { StopTask(spin_); }

engine::Task WeaponPreview3D::Spin(float startSpeed, float targetSpeed) {
  const double start = engine::Time::Now();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - start);
    // The curve is read at the seconds since the start and weighs startSpeed against targetSpeed.
    // A curve of no length gives the target speed at once. The loop has no end of its own; End
    // stops it.
    currentSpeed_ = Lerp(startSpeed, targetSpeed, curve.Length() > 0 ? curve.Evaluate(elapsed) : 1.f);
    Turn(currentSpeed_ * static_cast<float>(engine::Time::DeltaTime()) * -100.f);
    co_await engine::NextFrame();
  }
}

void WeaponPreview3D::Turn(float degrees) {
  // Before the first SetWeapon there is no model, and the spin runs without effect.
  if (engine::GameObject* model = rotateTransfrom.Get()) model->GetTransform().Rotate({0, degrees, 0});
}

void WeaponPreview3D::OnBeginDrag(engine::PointerEventData&) { End(); }

void WeaponPreview3D::OnDrag(engine::PointerEventData& e) {
  // Degrees for this drag step. At a width of 2000 and speed 1, a move of 100 pixels gives 0.5 *
  // 100 * 0.01745, about 0.87. The value is kept for OnEndDrag and Begin.
  rotX = ratioScreenX * (e.delta.x * speed * kDegreesPerRadian);
  Turn(-rotX);
}

void WeaponPreview3D::OnEndDrag(engine::PointerEventData&) {
  // The last step becomes the starting speed, held within maxIdlespeed, then eases to idle in the
  // same direction. With the default values a rotX of 6 starts at 4 and settles at 0.5.
  Begin(std::clamp(rotX, -maxIdlespeed, maxIdlespeed), rotX > 0 ? idleSpeed : -idleSpeed);
}

}  // namespace thunk
