#pragma once
// The Menu's logo that a finger can tilt: a drag turns it about its own up and right axes
// within limits, letting go brings it back to rest along a curve, and a second later its
// idle animation plays again. The drag lands on the picture of the logo; the turns apply to
// the logo's model.
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace thunk {

class LogoControl : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  std::string TypeName() const override { return "LogoControl"; }

  // Set in the scene.
  engine::Ref<engine::GameObject> logo;
  engine::AnimationCurve curve;
  float speed = 4;
  float maxAngleX = 40, maxAngleY = 30, maxAngleZ = 25;
  engine::Ref<engine::Animator> anim;
  // The model's stage and the camera that draws it, on only while the logo shows.
  engine::Ref<engine::GameObject> stage;
  std::shared_ptr<engine::RenderTexture> texture;

  float curveLenght = 0;
  float ratioScreenX = 1, ratioScreenY = 1;
  bool Returning() const { return returning_.IsRunning(); }

 private:
  engine::Task Return();
  engine::TaskHandle returning_;
};

}  // namespace thunk
