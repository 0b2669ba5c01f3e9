/*
 * Drives the quest button's visibility, its badge and two animator triggers. Update polls the
 * onboarding state, while the badge changes only when UpdateNotify is called, from Start and by
 * the quests window on each refresh. The nudge and the wave run as separate timed tasks, started
 * from OnEnable and Start.
 */
#include "progression/DailyQuestButtonNotifyControl.h"

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiImage.h"
#include "progression/DailyQuestsControl.h"
#include "screens/GuiManager.h"
#include "screens/FirstDateGates.h"

namespace thunk {
namespace {

// The button shows from the onboarding's daily-quests step on; the wave waits past state 30.
constexpr int kButtonState = first_date_gates::kQuestButtonFrom;
constexpr int kWaveState = first_date_gates::kGameOpenAbove;

}  // namespace

void DailyQuestButtonNotifyControl::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void DailyQuestButtonNotifyControl::OnEnable() { StartTask(Repeat()); }

void DailyQuestButtonNotifyControl::Start() {
  // The state is read once here, so passing it later does not start the wave on this instance.
  if (gameManager_ && gameManager_->FirstDateState() > kWaveState) StartTask(Wave());
  UpdateNotify();
}

void DailyQuestButtonNotifyControl::Update() {
  if (body && gameManager_) {
    const bool show = gameManager_->FirstDateState() >= kButtonState;
    // Touches the object only when its state differs, as this runs every frame.
    if (body->ActiveSelf() != show) body->SetActive(show);
  }
}

void DailyQuestButtonNotifyControl::UpdateNotify() {
  int open = 0;
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance())
    for (const DailyQuest* quest : quests->CurrentDayQuests()) open += !quest->rewarded;
  // shownCount_ starts at -1, so the first call goes through even with 0 open and hides the badge.
  if (!notifyImage || open == shownCount_) return;
  shownCount_ = open;
  notifyImage->GetGameObject().SetActive(open > 0);
  // Counts beyond the last sprite use the last one: with 3 sprites, 5 open quests give index 2.
  if (open > 0 && !notifyImages.empty())
    notifyImage->SetSprite(notifyImages[static_cast<size_t>(std::min<int>(open, static_cast<int>(notifyImages.size())) - 1)]);
}

engine::Task DailyQuestButtonNotifyControl::Repeat() {
  for (;;) {
    co_await engine::WaitForSeconds(repeatNotify);
    // No nudge under a dimmed window: the button is not what the player looks at then.
    GuiManager* gui = ServiceProvider::GuiManager();
    if (animator && (!gui || gui->FadeStatus() == 0)) animator->SetTrigger("Action");
  }
}

engine::Task DailyQuestButtonNotifyControl::Wave() {
  co_await engine::WaitForSeconds(waveNotify);
  // Checked after the wait, so a reward taken meanwhile cancels the wave.
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance())
    for (const DailyQuest* quest : quests->CurrentDayQuests())
      if (quest->rewarded) co_return;
  if (animator) animator->SetTrigger("Wave");
}

}  // namespace thunk
