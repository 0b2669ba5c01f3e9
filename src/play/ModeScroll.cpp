/*
 * Moves a strip of mode cards under the pointer and settles it on one of them. Awake sizes the
 * strip and places the cards, OnEnable shows the current mode, and the pointer handlers choose a
 * card that StartSnap and Snap then scroll to. The strip moves left to show later cards, so
 * curItemIndex runs from 0 down to 1 - cards, and the resting position is stepX * curItemIndex.
 * perfectPosition tells a strip at rest from one that was moved or caught.
 */
#include "play/ModeScroll.h"

#include <cmath>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "play/ModesManager.h"
#include "screens/FirstDateModule.h"
#include "screens/FirstDateGates.h"

namespace thunk {

void ModeScroll::Awake() {
  modesManager = ServiceProvider::ModesManager();
  gameManager = ServiceProvider::GameManager();
  curveLenght = curve.LastKeyTime();
  const float screenW = static_cast<float>(engine::Application::ScreenWidth());
  const float screenH = static_cast<float>(engine::Application::ScreenHeight());
  const engine::Vector2 reference = scaler ? scaler->ReferenceResolution() : engine::Vector2{1080, 1920};
  ratioScreenX = screenW > 0 ? reference.x / screenW : 1;
  // Visible width in reference units. A 1080x2400 screen with a 1080x1920 reference gives 864,
  // which Expand mode raises to 1080, since there the canvas does not get narrower than the
  // reference.
  float d = screenH > 0 ? reference.y / screenH * screenW : reference.x;
  if (scaler && scaler->MatchMode() == engine::ScreenMatchMode::Expand && d < reference.x) d = reference.x;
  const int cards = modesManager ? static_cast<int>(modesManager->items.size()) : 0;
  // Three cards at a step of 700 and d = 1080 give a width of 2480, and the strip can travel 1400
  // to the left.
  const float width = d + stepX * static_cast<float>(cards > 0 ? cards - 1 : 0);
  lastContentPosX = width - d;
  if (content) {
    engine::Vector2 size = content->SizeDelta();
    size.x = width;
    content->SetSizeDelta(size);
  }
  if (modesManager && content && buildCard)
    for (int k = 0; k < cards; ++k) {
      // A reference, so the animator set below is stored in the manager's own item.
      ModeData& card = modesManager->items[static_cast<size_t>(k)];
      engine::GameObject* placed = buildCard(card.cardTemplate, &content->GetTransform());
      // A card that could not be built leaves its slot empty; the others keep their places because
      // k sets the position.
      if (!placed) continue;
      if (auto* rect = placed->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({d / 2 + static_cast<float>(k) * stepX, 0});
      card.animator = placed->GetComponent<engine::Animator>();
    }
  // Pointer positions are in screen pixels, so the step is converted back from reference units.
  // With a step of 700 and a ratio of 1 on a 1080 screen, the centred card spans 190 to 890.
  const float half = stepX / ratioScreenX / 2;
  activateInterval = {screenW / 2 - half, screenW / 2 + half};
}

void ModeScroll::OnEnable() {
  if (!modesManager) return;
  // The guided opening shows the options of card 0 and scrolls one step. It skips the placement
  // below, which would put the strip straight on the current mode.
  if (gameManager && gameManager->FirstDateState() == first_date_gates::kModesGuidedScrollState) {
    modesManager->UpdateItemOptions(0, true);
    StartTask(GuidedScroll(-stepX));
    return;
  }
  const int k = modesManager->GetActualModeIndex();
  // For mode 2 this gives index -2 and, at a step of 700, x = -1400.
  curItemIndex = -k;
  SetContentX(-static_cast<float>(k) * stepX);
  perfectPosition = true;
  modesManager->LoadModesState();
  modesManager->UpdateLockState();
}

// A missing game manager blocks touch as well.
bool ModeScroll::Blocked() const { return !gameManager || gameManager->FirstDateState() < first_date_gates::kModeScrollTouchFrom; }

float ModeScroll::ContentX() const { return content ? content->AnchoredPosition().x : 0; }

void ModeScroll::SetContentX(float x) {
  if (!content) return;
  engine::Vector2 p = content->AnchoredPosition();
  p.x = x;
  content->SetAnchoredPosition(p);
}

engine::Task ModeScroll::GuidedScroll(float targetX) {
  // Changed before the pause so that Snap, which reads the index halfway through, updates the
  // options for the card being scrolled to.
  curItemIndex -= 1;
  co_await engine::WaitForSeconds(firstDateScrollPause);
  StartSnap(targetX);
  co_await engine::WaitForTask(snapTask);
  if (FirstDateModule* firstDate = gameManager ? gameManager->firstDateModule.Get() : nullptr)
    firstDate->ModesScrollFinished();
}

void ModeScroll::OnPointerDown(engine::PointerEventData&) {
  if (Blocked()) return;
  // A touch catches a moving strip. Clearing perfectPosition makes the release go through
  // OnEndDrag even without a drag, so the strip does not stay between cards.
  if (snapTask.IsRunning()) {
    StopTask(snapTask);
    perfectPosition = false;
  }
  setUpdateOptions = false;
  dragging_ = false;
}

void ModeScroll::OnBeginDrag(engine::PointerEventData&) {
  if (Blocked()) return;
  dragging_ = true;
}

void ModeScroll::OnDrag(engine::PointerEventData& e) {
  if (Blocked()) return;
  dragging_ = true;
  perfectPosition = false;
  float dx = e.delta.x * ratioScreenX;
  const float x = ContentX();
  // Beyond either end the strip follows at half speed: at x = 0, a pull of 40 to the right moves
  // it 20.
  if ((dx > 0 && x >= 0) || (dx < 0 && x <= -lastContentPosX)) dx *= 0.5f;
  SetContentX(x + dx);
}

void ModeScroll::OnEndDrag(engine::PointerEventData& e) {
  if (Blocked()) return;
  const int cards = modesManager ? static_cast<int>(modesManager->items.size()) : 0;
  // Positive when the pointer moved left. A press at 600 released at 500 with a ratio of 1 gives
  // 100, past the default dead zone of 80, so index 0 becomes -1.
  const float a = (e.pressPosition.x - e.position.x) * ratioScreenX;
  if (std::fabs(a) < swipeDeadZone && e.dragging) {
    // Stays on the card.
  } else if (a > 0 && curItemIndex > 1 - cards) {
    curItemIndex -= 1;
  } else if (a < 0 && curItemIndex < 0) {
    curItemIndex += 1;
  }
  // Also runs when the index did not change, which pulls the strip back to its card.
  StartSnap(stepX * static_cast<float>(curItemIndex));
}

void ModeScroll::OnPointerUp(engine::PointerEventData& e) {
  if (Blocked()) return;
  const bool wasDragging = e.dragging || dragging_;
  dragging_ = false;
  // Only a release without a drag, on a strip at rest, goes on to count as a tap.
  if (wasDragging || !perfectPosition) {
    OnEndDrag(e);
    return;
  }
  const int cards = modesManager ? static_cast<int>(modesManager->items.size()) : 0;
  const float pressX = e.pressPosition.x;
  if (pressX >= activateInterval.x && pressX <= activateInterval.y) {
    if (modesManager) modesManager->ButtonChangeMode();
    return;
  }
  if (pressX < activateInterval.x && curItemIndex < 0) {
    curItemIndex += 1;
  } else if (pressX > activateInterval.y && curItemIndex > 1 - cards) {
    curItemIndex -= 1;
  } else {
    // A tap beside the first or last card, where there is no neighbour, does nothing.
    return;
  }
  StartSnap(stepX * static_cast<float>(curItemIndex));
}

void ModeScroll::StartSnap(float targetX) {
  // Two snaps running together would both write the strip's position.
  StopTask(snapTask);
  perfectPosition = false;
  snapTask = StartTask(Snap(targetX));
}

engine::Task ModeScroll::Snap(float targetX) {
  const float startX = ContentX();
  const double start = engine::Time::Now();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::Now() - start);
    if (elapsed > curveLenght) break;
    const float p = curve.Evaluate(elapsed);
    SetContentX(startX + (targetX - startX) * p);
    // The flag makes the options change once per snap, although p can stay above 0.5 for many
    // frames. OnPointerDown clears it for the next gesture.
    if (p > 0.5f && !setUpdateOptions) {
      setUpdateOptions = true;
      if (modesManager) modesManager->UpdateItemOptions(-curItemIndex, false);
    }
    co_await engine::NextFrame();
  }
  // Sets the exact target, since the last evaluated frame may fall short of the curve's end.
  SetContentX(targetX);
  snapTask = {};
  perfectPosition = true;
}

}  // namespace thunk
