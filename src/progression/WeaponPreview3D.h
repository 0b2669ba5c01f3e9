#pragma once
// The turning weapon of the Weapons screen: a camera of its own renders one model per
// catalogue index into a texture the screen shows, under an ambient light of its own. The
// model spins by itself and can be spun by dragging; weapons out of reach show in the
// closed look, one flat material on every part with their "particles" hidden.
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/types/ItemState.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class RenderTexture;
class Texture;
class Transform;
struct PointerEventData;
}  // namespace engine

namespace thunk {

class WeaponPreview3D : public engine::Component, public Singleton<WeaponPreview3D> {
 public:
  void Awake() override;

  // Shows the preview with its ambient light (the Weapons screen opens).
  virtual void Enable();
  // Hides it and gives the scene its ambient light back; nothing while already hidden.
  virtual void Disable();
  // The model of a catalogue index in the Open or Closed look; refuses an index outside the
  // models (logged). weaponState is not used.
  void SetWeapon(int index, ItemState look, ItemState weaponState = ItemState::Closed);
  // Starts the spin from startSpeed easing to targetSpeed (0: the idle speed, signed by the
  // last drag step).
  void Begin(float startSpeed, float targetSpeed);
  void End();

  // Drag on the preview area.
  void OnBeginDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e);
  void OnEndDrag(engine::PointerEventData& e);

  bool Showing() const;
  // The speed the spin turned at on its last frame.
  float CurrentSpeed() const { return currentSpeed_; }
  int CurrentIndex() const { return currentIndex_; }

  // --- set in the scene -----------------------------------------------------------------
  std::vector<engine::Ref<engine::GameObject>> weapons;
  float speed = 1;
  float idleSpeed = 0.5f;
  float maxIdlespeed = 4;
  engine::AnimationCurve curve;
  std::shared_ptr<engine::Material> closeMaterial;
  engine::Color ambientColor{0.55f, 0.55f, 0.6f, 1};
  engine::Ref<engine::GameObject> previewCamera;
  engine::Ref<engine::GameObject> previewRoot;
  // What the camera renders into, and the texture the screen shows it by.
  std::shared_ptr<engine::RenderTexture> texture;
  std::shared_ptr<engine::Texture> screenTexture;

  // --- run state ------------------------------------------------------------------------
  std::vector<engine::Renderer*> curWeaponSwapedRenderers;
  // The model being turned.
  engine::Ref<engine::GameObject> rotateTransfrom;
  engine::Color lastAmbient;
  float ratioScreenX = 1;
  float rotX = 0;

 private:
  engine::Task Spin(float startSpeed, float targetSpeed);
  void Turn(float degrees);
  // Each renderer's own materials, taken the first time its model is shown: the open look.
  const std::vector<std::shared_ptr<engine::Material>>& OpenMaterials(engine::Renderer& renderer);
  void SetLook(engine::Renderer& renderer, bool open);

  engine::TaskHandle spin_;
  float currentSpeed_ = 0;
  int currentIndex_ = -1;
  std::unordered_map<uint64_t, std::vector<std::shared_ptr<engine::Material>>> openMaterials_;
};

}  // namespace thunk
