/*
 * Places the game's camera and moves it in answer to the events of EventManager. Awake fills unset
 * references, picks the view sizes for the screen and subscribes; after that the CameraRow of the
 * current mode decides projection, place, follow axis and look-ahead. SetParametrs applies that
 * row on the first generation, Follow and OnKnifeSwiped start the moving coroutines, and
 * ResetCamera stops them and restores the start view. needSetPos, canCameraShake and
 * saveMoovigTransformPosX carry state from one event to the next.
 */
#include "play/CameraControl.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/types/GuiState.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "play/CameraRow.h"
#include "play/GamePlayModule.h"

namespace thunk {

// Takes width divided by height and gives larger sizes the narrower the screen is. Three presets
// hold at 0.75 and above, from 0.55 to 0.57 and up to 0.45; between them the sizes are blended. A
// 1080 by 1920 screen has 0.5625 and gets mid unblended. The values are positional, so they must
// keep the field order of Sizes.
CameraControl::Sizes CameraControl::SizesForAspect(float a) {
  constexpr Sizes wide{32, 43, 63, 41, 77, 85};
  constexpr Sizes mid{37, 48, 65, 46, 82, 90};
  constexpr Sizes tall{43, 53, 70, 54, 98, 105};
  if (a >= 0.75f) return wide;
  if (a > 0.57f) {
    // e runs from 0 at mid to 1 at wide. At 0.66 it is 0.5, so mediationSize lies between 37 and
    // 32 at 34.5 and is rounded down to 34.
    const float e = (a - 0.57f) / (0.75f - 0.57f);
    auto f = [e](float p, float q) { return std::floor(engine::Mathf::Lerp(p, q, e)); };
    return {f(mid.mediationSize, wide.mediationSize), f(mid.endlessSize, wide.endlessSize),
            f(mid.raceSize, wide.raceSize),           f(mid.treesSize, wide.treesSize),
            f(mid.targetSize, wide.targetSize),       f(mid.boomSize, wide.boomSize)};
  }
  if (a >= 0.55f) return mid;
  if (a > 0.45f) {
    // Here the sizes are rounded up, except boomSize, which is rounded down. At 0.5 endlessSize
    // goes from 50.5 to 51 and boomSize from 97.5 to 97.
    const float e = (a - 0.45f) / (0.55f - 0.45f);
    auto c = [e](float p, float q) { return std::ceil(engine::Mathf::Lerp(p, q, e)); };
    auto f = [e](float p, float q) { return std::floor(engine::Mathf::Lerp(p, q, e)); };
    return {c(tall.mediationSize, mid.mediationSize), c(tall.endlessSize, mid.endlessSize),
            c(tall.raceSize, mid.raceSize),           c(tall.treesSize, mid.treesSize),
            c(tall.targetSize, mid.targetSize),       f(tall.boomSize, mid.boomSize)};
  }
  return tall;
}

void CameraControl::Awake() {
  if (!cam) cam = GetComponent<engine::Camera>();
  if (!anim) anim = GetComponent<engine::Animator>();
  // The rig that gets moved is the parent when there is one, otherwise the camera's own transform.
  if (!moovingTransform) moovingTransform = GetTransform().Parent() ? GetTransform().Parent() : &GetTransform();
  // Read before anything moves the rig, because ResetCamera returns to this place.
  startPos = moovingTransform->Position();
  gameManager = ServiceProvider::GameManager();
  const int w = engine::Application::ScreenWidth();
  const int h = engine::Application::ScreenHeight();
  // Without a known screen size the sizes keep their earlier values, and the division by a zero
  // height is avoided.
  if (w > 0 && h > 0) {
    const Sizes s = SizesForAspect(static_cast<float>(w) / static_cast<float>(h));
    mediationSize = s.mediationSize;
    endlessSize = s.endlessSize;
    raceSize = s.raceSize;
    treesSize = s.treesSize;
    targetSize = s.targetSize;
    boomSize = s.boomSize;
  }
  curveLenght = curve.LastKeyTime();
  curveUpLength = curveUp.LastKeyTime();
  curveButtonMoveLenght = curveButtonMove.LastKeyTime();
  Subscribe(true);
}

void CameraControl::OnDestroy() { Subscribe(false); }

// One list serves both directions, so OnDestroy removes exactly what Awake added. A new event
// belongs in this list.
void CameraControl::Subscribe(bool subscribe) {
  auto bind = [this, subscribe](auto& event, auto method) {
    if (subscribe)
      event.Add(this, method);
    else
      event.Remove(this, method);
  };
  bind(EventManager::onMenu, &CameraControl::OnMenu);
  bind(EventManager::onFirstGeneration, &CameraControl::OnFirstGeneration);
  bind(EventManager::onKnifeThrusted, &CameraControl::OnKnifeThrusted);
  bind(EventManager::onKnifeSpawned, &CameraControl::OnKnifeSpawned);
  bind(EventManager::onKnifeSwiped, &CameraControl::OnKnifeSwiped);
  bind(EventManager::onGameOver, &CameraControl::OnGameOver);
  bind(EventManager::onRestart, &CameraControl::OnRestart);
  bind(EventManager::onKnifeRevive, &CameraControl::OnKnifeRevive);
  bind(EventManager::onSwitchMode, &CameraControl::OnSwitchMode);
}

GameMode CameraControl::Mode() const { return gameManager ? gameManager->GetGeneratorMode() : GameMode::None; }
const CameraRow& CameraControl::Row() const { return CameraRowOf(Mode()); }
bool CameraControl::InPlay() const { return gameManager && gameManager->GameState() == GameState::GamePlay; }

// This and the next two give 0 while there is no game manager or play module.
float CameraControl::KnifeX() const {
  return gameManager && gameManager->gamePlayModule ? gameManager->gamePlayModule->GetKnifePositionX() : 0.0f;
}
float CameraControl::KnifeY() const {
  return gameManager && gameManager->gamePlayModule ? gameManager->gamePlayModule->GetKnifePositionY() : 0.0f;
}
float CameraControl::KnifeVelocityY() const {
  return gameManager && gameManager->gamePlayModule ? gameManager->gamePlayModule->GetKnifeVelocityY() : 0.0f;
}

// The reset comes before the menu test, so in the menu the camera is left in its start view. Both
// floors are switched off before the row is looked at, so a mode without a size shows neither.
void CameraControl::SetParametrs(bool reset) {
  if (reset) ResetCamera();
  if (gameManager && gameManager->GetGuiState() == GuiState::Menu) return;
  ShowFloors(false, false);
  const CameraRow& row = Row();
  // size, pos and rot are pointers to members of this class. Only size is tested here, so a row
  // that names a size must name the other two as well.
  if (!row.size) return;
  if (cam) {
    cam->orthographic = row.orthographic;
    cam->nearClipPlane = row.nearClipPlane;
    if (row.orthographic)
      cam->orthographicSize = this->*row.size;
    else
      cam->fieldOfView = this->*row.size;
  }
  moovingTransform->SetPosition(this->*row.pos);
  moovingTransform->SetEulerAngles(this->*row.rot);
  engine::RenderSettings::Main().shadowDistance = row.shadowDistance;
  ShowFloors(row.floor == CameraRow::Floor::Default, row.floor == CameraRow::Floor::Boom);
}

void CameraControl::ShowFloors(bool showDefault, bool showBoom) {
  if (engine::GameObject* floor = defaultGameOverTrigger.Get()) floor->SetActive(showDefault);
  if (engine::GameObject* floor = boomGameOverTrigger.Get()) floor->SetActive(showBoom);
}

// The coroutines are stopped first, otherwise one still running could move the rig away again.
// Setting needSetPos lets the next first generation place the rig even in modes that do so only
// after a switch.
void CameraControl::ResetCamera() {
  StopTask(moveCoroutine);
  StopTask(buttonMoveCoroutine);
  StopTask(lookAheadCoroutine);
  StopTask(lookAheadMoveCoroutine);
  StopTask(upCoroutine);
  StopTask(downCoroutine);
  canCameraShake = true;
  needSetPos = true;
  moovingTransform->SetPosition(startPos);
  moovingTransform->SetEulerAngles(engine::Vector3::Zero());
  if (cam) {
    cam->orthographic = true;
    cam->nearClipPlane = -200;
    cam->orthographicSize = 70;
  }
  SetFlareAlpha(0);
  SetLayersY(0);
}

// Takes alpha on a scale of 0 to 255, clamps it and rounds it to a whole step before scaling: 300
// becomes 255 and is stored as 1.
void CameraControl::SetFlareAlpha(float alpha) {
  if (mediationFlare) mediationFlare->SetColor({1, 1, 1, std::round(engine::Mathf::Clamp(alpha, 0, 255)) / 255.0f});
}

// Rounds instead of cutting off, so that a step divided by 255 and multiplied again does not come
// out one too low.
int CameraControl::FlareAlpha() const {
  return mediationFlare ? static_cast<int>(std::lround(mediationFlare->GetColor().a * 255.0f)) : 0;
}

void CameraControl::SetLayersY(float y) {
  for (engine::Transform* layer : mediationParallaxObjects) {
    if (!layer) continue;
    engine::Vector3 p = layer->LocalPosition();
    p.y = y;
    layer->SetLocalPosition(p);
  }
}

void CameraControl::Trigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

// Shakes once, then not again until a reset, a restart or a revive sets the flag, so repeated
// game-over events give a single shake.
void CameraControl::CameraShake() {
  if (!canCameraShake) return;
  canCameraShake = false;
  Trigger("shake");
}

// Neither asks for nor uses up the single shake that CameraShake guards.
void CameraControl::FastCameraShake() { Trigger("shake"); }

void CameraControl::OnMenu() { ResetCamera(); }

void CameraControl::OnFirstGeneration(engine::Transform* spawn) {
  const CameraRow& row = Row();
  if (!spawn || row.spawn == CameraRow::Spawn::None) return;
  // Such a mode keeps the rig where it is on later generations, until a mode switch or a reset
  // sets needSetPos.
  if (row.spawn == CameraRow::Spawn::AfterSwitch && !needSetPos) return;
  // Set before SetParametrs, which reads the position the row points to.
  endlessPos.x = spawn->Position().x + offsetX;
  SetParametrs(true);
  saveMoovigTransformPosX = moovingTransform->Position().x;
  // Must follow SetParametrs(true), because the reset inside it sets the flag to true again.
  needSetPos = false;
}

void CameraControl::OnKnifeThrusted(engine::Vector3 position, bool) {
  // Triggered before Follow tests the game state, so the animation does not depend on play being
  // under way.
  if (Row().landingDown) Trigger("down");
  Follow(position);
}

void CameraControl::OnKnifeSpawned(engine::Vector3 position) { Follow(position); }

// A landing or respawn. Where the rig moves, the moved axis alone decides whether it must, so
// a mode's fixed axis (an Endless row at one height, a Trees trunk at one x) never blocks a
// move; where it does not move, a landing away from the rig only ends the look-ahead.
void CameraControl::Follow(engine::Vector3 position) {
  if (!InPlay()) return;
  const CameraRow& row = Row();
  const engine::Vector3 rig = moovingTransform->Position();
  const float targetX = offsetX + position.x;
  const float targetY = offsetY + position.y;
  switch (row.follow) {
    case CameraRow::Follow::Horizontal:
      // Already in place: nothing is started, and a running look-ahead goes on.
      if (rig.x == targetX) return;
      StopTask(lookAheadCoroutine);
      StopTask(moveCoroutine);
      // Stores the target, not the present place, so the button slides have a proper resting x
      // even if this move is cut short.
      saveMoovigTransformPosX = targetX;
      moveCoroutine = StartTask(MoveHorizontal(targetX));
      break;
    case CameraRow::Follow::Vertical:
      if (rig.y == targetY) return;
      StopTask(lookAheadCoroutine);
      StopTask(moveCoroutine);
      // The rig never gets a target below 0: a landing that asks for -3 slides it to 0.
      moveCoroutine = StartTask(Slide(1, targetY < 0 ? 0 : targetY, curve, curveLenght));
      break;
    case CameraRow::Follow::None:
      // Both axes must differ. With the rig at (2, 5) and a target of (2, 8) the look-ahead goes
      // on; with (3, 8) it stops.
      if (rig.x != targetX && rig.y != targetY) StopTask(lookAheadCoroutine);
      break;
  }
}

// Both kinds share lookAheadCoroutine, and the old one is stopped first, so a quick second swipe
// starts the look-ahead afresh instead of running two at once.
void CameraControl::OnKnifeSwiped(float&) {
  switch (Row().lookAhead) {
    case CameraRow::LookAhead::Slide:
      StopTask(lookAheadCoroutine);
      lookAheadCoroutine = StartTask(LookAhead());
      break;
    case CameraRow::LookAhead::Rise:
      StopTask(lookAheadCoroutine);
      lookAheadCoroutine = StartTask(MeditationLookAhead());
      break;
    case CameraRow::LookAhead::None: break;
  }
}

void CameraControl::OnGameOver(engine::Collider*) { CameraShake(); }

void CameraControl::OnRestart() {
  if (gameManager && gameManager->GameState() == GameState::Menu) return;
  canCameraShake = true;
  SetFlareAlpha(0);
  const CameraRow& row = Row();
  if (row.stopsRise) {
    StopTask(lookAheadCoroutine);
    StopTask(downCoroutine);
    StopTask(upCoroutine);
  }
  // Only the position is put back; projection, angles and floors stay as SetParametrs left them.
  if (row.restartPlaces && row.pos) moovingTransform->SetPosition(this->*row.pos);
}

void CameraControl::OnKnifeRevive() { canCameraShake = true; }

void CameraControl::OnSwitchMode(GameMode) { needSetPos = true; }

void CameraControl::ButtonMoveDown() {
  // Read before the tasks are stopped. While a slide is running the rig is between two places, so
  // its x must not become the resting one: with 10 saved and the rig at 14 in mid-slide, the
  // target is still 10 + kButtonSlide.
  const bool moving = moveCoroutine.IsRunning() || buttonMoveCoroutine.IsRunning();
  StopTask(moveCoroutine);
  StopTask(buttonMoveCoroutine);
  if (!moving) saveMoovigTransformPosX = moovingTransform->Position().x;
  buttonMoveCoroutine = StartTask(ButtonMove(saveMoovigTransformPosX + kButtonSlide));
}

// Returns to the saved x, not by a fixed distance, so the rig ends at its resting place even when
// ButtonMoveDown was cut off halfway.
void CameraControl::ButtonMoveUp() {
  StopTask(moveCoroutine);
  StopTask(buttonMoveCoroutine);
  buttonMoveCoroutine = StartTask(ButtonMove(saveMoovigTransformPosX));
}

}  // namespace thunk
