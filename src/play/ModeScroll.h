#pragma once
// The modes carousel: the cards side by side on a strip the player drags. On release the
// strip snaps to one card, one card per swipe; the options under the cards change halfway
// through the snap. A tap on the centred card plays it, a tap beside it moves one card.
// During the onboarding's first opening it scrolls itself to card 1.
#include <functional>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
}  // namespace engine

namespace thunk {

class GameManager;
class ModesManager;

class ModeScroll : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  // Bound to the strip's pointer events. The pointer-up handler runs the drag end itself
  // when the pointer was dragging, so one release is handled once.
  void OnPointerDown(engine::PointerEventData& e);
  void OnBeginDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e);
  void OnEndDrag(engine::PointerEventData& e);
  void OnPointerUp(engine::PointerEventData& e);

  float GetPosition() const { return stepX * curItemIndex; }
  int CurItemIndex() const { return curItemIndex; }
  bool PerfectPosition() const { return perfectPosition; }
  bool Snapping() const { return snapTask.IsRunning(); }

  // Set in the scene.
  engine::RectTransform* content = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  engine::AnimationCurve curve;
  float swipeDeadZone = 80;
  float stepX = 700;
  float firstDateScrollPause = 0.8f;
  // Makes a placed card from its template name under the strip.
  std::function<engine::GameObject*(const std::string& cardTemplate, engine::Transform* parent)> buildCard;

 private:
  bool Blocked() const;
  float ContentX() const;
  void SetContentX(float x);
  void StartSnap(float targetX);
  engine::Task Snap(float targetX);
  engine::Task GuidedScroll(float targetX);

  ModesManager* modesManager = nullptr;
  GameManager* gameManager = nullptr;
  engine::TaskHandle snapTask;
  engine::Vector2 activateInterval;
  float curveLenght = 0;
  float ratioScreenX = 1;
  float lastContentPosX = 0;
  int curItemIndex = 0;
  bool setUpdateOptions = false;
  bool perfectPosition = true;
  bool dragging_ = false;
};

}  // namespace thunk
