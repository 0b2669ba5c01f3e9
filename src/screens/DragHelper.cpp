/*
 * Places the swipe markers and the line from the play surface's calls, and judges the swipe
 * against the current mode's hint. The calls come as Down, BeginDrag, Drag and Up, each doing
 * nothing while the setting is off. Every check reads the markers' anchored positions, so a marker
 * must be moved before its check runs. The hint's colour is kept between calls and decides which
 * animator trigger comes next.
 */
#include "screens/DragHelper.h"

#include <cmath>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace thunk {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void DragHelper::Awake() {
  gameManager = ServiceProvider::GameManager();
  if (up) upGo = &up->GetGameObject();
  if (down) downGo = &down->GetGameObject();
  if (line) lineGO = &line->GetGameObject();
  comboDragColor = DragColor::White;
  arcadeDragColor = DragColor::White;
}

bool DragHelper::SettingOn() const {
  // The order matters: the collector and its records are confirmed before DataU1 is read.
  return gameManager && gameManager->pdCollector && gameManager->pdCollector->HasRecords() && gameManager->DataU1().drag;
}

engine::Vector2 DragHelper::Local(engine::Vector2 screen) {
  engine::Vector2 local = screen;
  if (engine::RectTransform* area = gamePlay.Get()) area->ScreenPointToLocal(screen, local);
  return local;
}

// Each zone is built from two ranges, x first, with the lower bound in the vector's x and the
// upper in its y. The hint is a fresh copy on each call, but color points at the member, so a
// change made by a check lasts.
DragHelper::Hint DragHelper::CurrentHint() {
  const GameMode mode = gameManager ? gameManager->GetGeneratorMode() : GameMode::None;
  if (mode == GameMode::Meditation)
    return {comboDragHelper.Get(), {comboZoneDownX, comboZoneDownY}, {comboZoneUpX, comboZoneUpY}, "ComboDragWhite",
            "ComboDragGreen", "ComboDragRed", &comboDragColor};
  if (mode == GameMode::Endless)
    return {arcadeDragHelper.Get(), {arcadeZoneDownX, arcadeZoneDownY}, {arcadeZoneUpX, arcadeZoneUpY},
            "ArcadeDragWhite", "ArcadeDragGreen", "ArcadeDragRed", &arcadeDragColor};
  return {nullptr, {}, {}, "", "", "", nullptr};
}

void DragHelper::Fire(const char* trigger) {
  if (engine::Animator* animator = tutorAnim.Get()) animator->SetTrigger(trigger);
}

// Only places the start marker and the line's foot; BeginDrag makes them visible, so a press
// without a drag shows no line.
void DragHelper::Down(engine::Vector2 pos) {
  if (!SettingOn()) return;
  if (down) down->SetAnchoredPosition(Local(pos));
  if (line && down) line->SetAnchoredPosition(down->AnchoredPosition());
  Hint hint = CurrentHint();
  DownCheck(hint);
}

void DragHelper::BeginDrag() {
  if (!SettingOn()) return;
  Show(downGo, true);
  Show(upGo, true);
  Show(lineGO, true);
}

void DragHelper::Drag(engine::Vector2 pos) {
  if (!SettingOn()) return;
  if (up) up->SetAnchoredPosition(Local(pos));
  if (up && down && line) {
    const engine::Vector2 a = down->AnchoredPosition(), b = up->AnchoredPosition();
    // Turns the line from the start marker towards the end marker, with 57.29578 converting
    // radians to degrees. From (0, 0) to (0, 100) the difference is (0, -100), atan2 gives -90
    // degrees and the sum is 0: a vertical line, 100 long.
    const float angle = std::atan2(a.y - b.y, a.x - b.x) * 57.29578f + 90.0f;
    line->GetTransform().SetLocalEulerAngles({0, 0, angle});
    const float length = std::hypot(a.x - b.x, a.y - b.y);
    line->SetSizeDelta({line->SizeDelta().x, length});
  }
  Hint hint = CurrentHint();
  DragCheck(hint);
}

// Hiding the markers first does no harm to the check, since their anchored positions stay
// readable.
void DragHelper::Up() {
  if (!SettingOn()) return;
  Show(downGo, false);
  Show(upGo, false);
  Show(lineGO, false);
  Hint hint = CurrentHint();
  UpCheck(hint);
}

void DragHelper::DownCheck(Hint& hint) {
  if (!hint.object || !hint.object->ActiveInHierarchy()) return;
  if (*hint.color != DragColor::White) {
    Fire(hint.white);
    *hint.color = DragColor::White;
  }
  // The start is judged once per touch and remembered, because the later checks need it along with
  // the end marker's position.
  tutorDownPosInArea = down && hint.downZone.Contains(down->AnchoredPosition());
}

// Fires only when the state changes, not on every drag call. Leaving the end zone turns green back
// to white and withdraws CompleteDrag, and coming back earns both again. Red is left alone here;
// the next DownCheck clears it.
void DragHelper::DragCheck(Hint& hint) {
  if (!hint.object || !hint.object->ActiveInHierarchy()) return;
  const bool followed = up && hint.upZone.Contains(up->AnchoredPosition()) && tutorDownPosInArea;
  if (*hint.color == DragColor::White && followed) {
    Fire(hint.green);
    *hint.color = DragColor::Green;
    if (gameManager) gameManager->CompleteDrag = true;
  } else if (*hint.color == DragColor::Green && !followed) {
    Fire(hint.white);
    *hint.color = DragColor::White;
    if (gameManager) gameManager->CompleteDrag = false;
  }
}

// A followed swipe keeps its green and the CompleteDrag set during the drag; only a failed one
// changes the hint.
void DragHelper::UpCheck(Hint& hint) {
  if (!hint.object || !hint.object->ActiveInHierarchy()) return;
  const bool followed = up && hint.upZone.Contains(up->AnchoredPosition()) && tutorDownPosInArea;
  if (!followed) {
    Fire(hint.red);
    *hint.color = DragColor::Red;
  }
}

}  // namespace thunk
