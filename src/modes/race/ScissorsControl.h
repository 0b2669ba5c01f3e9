#pragma once
// The scissors on a Race platform's rope. A tap cuts the rope with a cut from stock, free in
// the club state, or after a rewarded video from its offer window; 0.4 s after the cut the
// fixed joint goes (the weight it held falls) and the rope swings. The platform's wheel
// add-on re-arms it when the row reuses the platform.
#include <cstdint>
#include <functional>

#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class TextMesh;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;
class GuiManager;
class RopeSwing;

class ScissorsControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float kCutDelay = 0.4f;  // seconds from the cut to the release

  void Awake() override;
  void OnEnable() override { SetScissorsMessage(); }
  void OnPointerDown(engine::PointerEventData&) override {}
  void OnPointerUp(engine::PointerEventData&) override { Tap(); }

  // A tap on the prop.
  void Tap();
  // The offer window's buttons.
  void AdsRewardBreak();
  void ButtonClose();
  // A cut granted from outside the Race.
  void SetBreak();
  // Whole again (the wheel add-on on reuse of the platform).
  void ResetBreak();

  // Set in the scene.
  engine::Animator* animator = nullptr;
  engine::Transform* parentTr = nullptr;
  engine::Transform* fixJointTr = nullptr;
  engine::Transform* childTr = nullptr;
  engine::Rigidbody* connectRig = nullptr;
  RopeSwing* bone = nullptr;
  engine::Ref<engine::GameObject> buyWindow;
  engine::Ref<engine::GameObject> discriptionGo;
  engine::Ref<engine::GameObject> adsRewardButtonGo;
  engine::GameObject* scissorsMessage = nullptr;
  engine::TextMesh* countText = nullptr;
  // Told when this prop opens the offer window (a window shared by several props).
  std::function<void()> openedWindow;

  float wait = kCutDelay;
  bool breaked = false;
  bool inited = false;
  GuiManager* guiManager = nullptr;
  GameManager* gameManager = nullptr;

 private:
  void Break();
  engine::Task Release();
  void SetBuyWindow();
  void SetScissorsMessage();
  int& Stock();

  engine::Vector3 fixJointLocal_, parentLocal_, childLocal_;
  engine::Vector3 connectLocal_;
  // Counts re-arms, so a video that completes after the prop was re-armed cuts nothing.
  uint32_t armed_ = 0;
  engine::TaskHandle releaseTask_;
  // The offer window is open for this prop and not closing: a close acts once.
  bool windowOpen_ = false;
};

}  // namespace thunk
