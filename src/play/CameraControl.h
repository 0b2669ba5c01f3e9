#pragma once
// The play camera. It sits on the camera object, whose parent is the rig it moves
// (`moovingTransform`): every pose here is the rig's, while the camera's own animator plays
// "shake" and "down". Each mode gets its set-up from its camera row; landings and respawns
// follow the weapon, a swipe looks ahead (Endless, Race, Fight) or rises into the sky
// (Meditation), a lost throw shakes once per life, and the menu shows the wide view.
// Moves run in CameraControlMoves.cpp.
#include <vector>

#include "core/types/GameMode.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Camera;
class Collider;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;
struct CameraRow;

class CameraControl : public engine::Component {
 public:
  // Orthographic half-heights (and the Trees field of view) for a screen aspect.
  struct Sizes {
    float mediationSize, endlessSize, raceSize, treesSize, targetSize, boomSize;
  };
  static Sizes SizesForAspect(float aspect);

  // The rig's y at the top of the Meditation rise; the weapon's height and vertical speed
  // that start the rise and the fall; how far ahead of the swipe the side look-ahead begins
  // and how far it slides; how far the look-ahead button slides.
  static constexpr float kRiseY = 23;
  static constexpr float kRiseHeight = 35;
  static constexpr float kRiseSpeed = 50;
  static constexpr float kLookAheadMark = 45;
  static constexpr float kLookAheadSlide = 15;
  static constexpr float kButtonSlide = 50;

  void Awake() override;
  void OnDestroy() override;

  void SetParametrs(bool reset);
  // The menu view: every move stops, the rig goes to its start, the wide orthographic view.
  void ResetCamera();
  // One shake per life (a lost throw).
  void CameraShake();
  // A shake every time (explosions).
  void FastCameraShake();
  // The Endless look-ahead button: slide 50 ahead, and back.
  void ButtonMoveDown();
  void ButtonMoveUp();
  const engine::AnimationCurve& GetMoveCurve() const { return curve; }
  float GetTreesY() const { return treesPos.y; }

  // Set in the scene.
  engine::Ref<engine::GameObject> defaultGameOverTrigger;
  engine::Ref<engine::GameObject> boomGameOverTrigger;
  engine::SpriteRenderer* mediationFlare = nullptr;
  std::vector<engine::Transform*> mediationParallaxObjects;
  float parallaxOffset = 0;
  engine::AnimationCurve curve;
  engine::AnimationCurve curveButtonMove;
  engine::AnimationCurve curveUp;
  float offsetX = 0;
  float offsetY = 0;
  engine::Vector3 meditationPos, meditationRot;
  engine::Vector3 endlessPos, endlessRot;
  engine::Vector3 treesPos, treesRot;
  engine::Vector3 targetPos, targetRot;
  engine::Vector3 boomPos, boomRot;

  // Set by the program (the scene builder wires the rig, camera and animator).
  engine::Transform* moovingTransform = nullptr;
  engine::Vector3 startPos;
  engine::Camera* cam = nullptr;
  engine::Animator* anim = nullptr;
  GameManager* gameManager = nullptr;
  float mediationSize = 37, endlessSize = 48, raceSize = 65, treesSize = 46, targetSize = 82, boomSize = 90;
  float curveLenght = 0, curveUpLength = 0, curveButtonMoveLenght = 0;
  float saveMoovigTransformPosX = 0;
  bool canCameraShake = true;
  bool needSetPos = true;

  // The running moves; a handle tests as not running once its move ended or was stopped.
  engine::TaskHandle moveCoroutine;
  engine::TaskHandle buttonMoveCoroutine;
  engine::TaskHandle lookAheadCoroutine;
  engine::TaskHandle lookAheadMoveCoroutine;
  engine::TaskHandle upCoroutine;
  engine::TaskHandle downCoroutine;

  // The flare's alpha as a byte (0 when there is no flare).
  int FlareAlpha() const;

 private:
  void Subscribe(bool subscribe);
  const CameraRow& Row() const;
  GameMode Mode() const;
  bool InPlay() const;
  float KnifeX() const;
  float KnifeY() const;
  float KnifeVelocityY() const;
  void ShowFloors(bool showDefault, bool showBoom);
  void SetFlareAlpha(float alpha);
  void SetLayersY(float y);
  void Follow(engine::Vector3 position);
  void Trigger(const char* name);

  void OnMenu();
  void OnFirstGeneration(engine::Transform* spawn);
  void OnKnifeThrusted(engine::Vector3 position, bool newPlatform);
  void OnKnifeSpawned(engine::Vector3 position);
  void OnKnifeSwiped(float& force);
  void OnGameOver(engine::Collider* collider);
  void OnRestart();
  void OnKnifeRevive();
  void OnSwitchMode(GameMode mode);

  // CameraControlMoves.cpp
  engine::Task Slide(int axis, float target, const engine::AnimationCurve& along, float length);
  engine::Task MoveHorizontal(float target);
  engine::Task ButtonMove(float target);
  engine::Task LookAhead();
  engine::Task LookAheadMove();
  engine::Task MeditationLookAhead();
  engine::Task SkyMove(float start, float target, bool up);
};

}  // namespace thunk
