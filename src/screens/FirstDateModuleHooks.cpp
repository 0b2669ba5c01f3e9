// The onboarding's state moves on the hooks of play: swipes, counted landings, lost throws,
// the gold rush, Boom rounds, and the short road's forced parts.
#include <string>

#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "play/GamePlayModule.h"
#include "screens/FirstDateModule.h"
#include "services/AnalyticsEventsControl.h"

namespace thunk {

namespace {

// False also when the game manager or the play module is absent, so callers need no check of their
// own.
bool RushRunning() {
  const GameManager* gm = ServiceProvider::GameManager();
  return gm && gm->gamePlayModule && gm->gamePlayModule->InZenCombo;
}

AnalyticsEventsControl* Analytics() { return AnalyticsEventsControl::Instance(); }

}  // namespace

// The state is set before UpdateDateState because the entry works on the current state. It also
// marks the state as known, so any move lets SaveState write.
void FirstDateModule::MoveTo(FirstDateState state) {
  state_ = state;
  stateKnown_ = true;
  UpdateDateState();
}

void FirstDateModule::Trigger(const char* name) {
  if (engine::Animator* animator = mainAnimator.Get()) animator->SetTrigger(name);
}

bool FirstDateModule::InMeditation() const {
  const GameManager* gm = ServiceProvider::GameManager();
  return gm && gm->GetGeneratorMode() == GameMode::Meditation;
}

void FirstDateModule::KnifeSwiped() {
  switch (state_) {
    case FirstDateState::ThrowKnife: MoveTo(FirstDateState::PrepareComboFreeGame); break;
    case FirstDateState::PrepareComboFreeGame:
      MoveTo(FirstDateState::ComboFreeGame);
      // The swipe that opens the free game is itself a throw of it, counted after the state's
      // entry has run.
      ++comboFreeGameThrowCount;
      break;
    case FirstDateState::ComboFreeGame:
      if (comboDragHelperGo) comboDragHelperGo->SetActive(false);
      Trigger("ComboFreeGame");
      Trigger("ComboDisableSwipe");
      ++comboFreeGameThrowCount;
      break;
    case FirstDateState::ComboPrepareGoldRushGame:
      if (comboDragHelperGo) comboDragHelperGo->SetActive(false);
      Trigger("ComboDisableSwipe");
      MoveTo(FirstDateState::ComboGoldRushGame);
      break;
    // Only throws made after the rush was reached count here. The landing and loss hooks compare
    // the count with 1 to report the first of them once.
    case FirstDateState::ComboGoldRushSuccess: ++comboGoldenRushGameThrowCount; break;
    case FirstDateState::ArcadeStartGame:
      if (arcadeDragHelperGo) arcadeDragHelperGo->SetActive(false);
      MoveTo(FirstDateState::ArcadePlay);
      break;
    case FirstDateState::Skip: HandleShortForceTutorPart(); break;
    default: break;
  }
}

void FirstDateModule::KnifeThrusted() {
  switch (state_) {
    case FirstDateState::AutoThrow: MoveTo(FirstDateState::ThrowKnife); break;
    case FirstDateState::PrepareComboFreeGame:
      Trigger("ThrowKnife");
      // The swipe in ThrowKnife has already moved the state here, so this is the landing of that
      // same knife. The coach's line for the state is typed now.
      SetNextText();
      if (AnalyticsEventsControl* analytics = Analytics()) analytics->NewTutorialDKThrow(comboFreeGameThrowCount, true);
      break;
    case FirstDateState::ComboFreeGame:
      if (AnalyticsEventsControl* analytics = Analytics()) analytics->NewTutorialDKThrow(comboFreeGameThrowCount, true);
      HandleComboFreeGame(true);
      break;
    case FirstDateState::ComboGoldRushSuccess:
      if (comboGoldenRushGameThrowCount == 1)
        if (AnalyticsEventsControl* analytics = Analytics()) analytics->NewTutorialDKGoldRushFirstThrow(true);
      HandleComboFreeGame(true);
      break;
    case FirstDateState::ArcadePlay: {
      const GameManager* gm = ServiceProvider::GameManager();
      if (!gm || !gm->pdCollector) break;
      const int passed = gm->Data().endlessTotalObjects;
      // The landing that reaches the goal leaves at once, without showing a count. With the
      // default of 20, 19 still updates the bubble and 20 moves to ArcadeFinished.
      if (passed >= arcadePlatformValue) {
        MoveTo(FirstDateState::ArcadeFinished);
        break;
      }
      // Draws one of the four visible poses, 0 to 3; None is left out.
      SetGirlPose(static_cast<FirstDateGirlPose>(engine::Random::Main().Range(0, 4)));
      if (engine::Text* text = bubbleText.Get()) {
        if (text->BestFitMaxSize() != bubbleTextMaxSizeCounting) text->SetBestFit(true, 10, bubbleTextMaxSizeCounting);
        // The escaped backslash is a single character on screen, so 7 of 20 reads as 7\20.
        text->SetText(std::to_string(passed) + "\\" + std::to_string(arcadePlatformValue));
      }
      break;
    }
    case FirstDateState::Skip:
      if (InMeditation()) ForceShortTutorPart();
      break;
    case FirstDateState::WaitDailyQuests:
      ++dailyQuestsThrustConditionCount;
      // Landings in a rush are counted but cannot move the state. With a goal of 10, if the tenth
      // falls inside a rush, the first landing after it opens the daily quests; an equality test
      // would miss it.
      if (!RushRunning() && dailyQuestsThrustConditionCount >= dailyQuestsThrustConditionValue)
        MoveTo(FirstDateState::DailyQuests);
      break;
    default: break;
  }
}

void FirstDateModule::KnifeFailed() {
  switch (state_) {
    case FirstDateState::ComboFreeGame:
      if (AnalyticsEventsControl* analytics = Analytics()) analytics->NewTutorialDKThrow(comboFreeGameThrowCount, false);
      HandleComboFreeGame(false);
      break;
    case FirstDateState::ComboGoldRushSuccess:
      if (comboGoldenRushGameThrowCount == 1)
        if (AnalyticsEventsControl* analytics = Analytics()) analytics->NewTutorialDKGoldRushFirstThrow(false);
      break;
    case FirstDateState::ArcadeEnd:
    case FirstDateState::Skip:
      if (InMeditation()) ForceShortTutorPart();
      CheckPrizeRule();
      break;
    default: break;
  }
}

// A random reaction line of the coach; an empty list shows nothing and keeps the pose.
void FirstDateModule::Reaction(const std::vector<std::string>& keys, bool success) {
  if (keys.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list. The same index picks the
  // pose and the line.
  const int index = engine::Random::Main().Range(0, static_cast<int>(keys.size()));
  SetGirlPose(GetGirlsPoseByIndex(index, success));
  TypeNewText(keys[static_cast<size_t>(index)], false);
}

// The free combo game's reaction to a landing or a loss. The target counts compare for
// equality, so once past them (in the rush practice) a landing moves nothing.
void FirstDateModule::HandleComboFreeGame(bool success) {
  Trigger("ThrowKnife");
  if (success) {
    Reaction(firstDateTexts.successfulTexts, true);
    ++comboFreeGameThrustCount;
    const int target = type == FirstDateType::Full ? comboFreeGameThrustValue : comboShortFreeGameThrustValue;
    // On the Full road with the default of 5, the fifth landing starts its reaction line and then
    // moves to ComboFreeGameSuccess, whose line takes over the bubble.
    if (comboFreeGameThrustCount == target) MoveTo(FirstDateState::ComboFreeGameSuccess);
    return;
  }
  Reaction(firstDateTexts.failTexts, false);
  ++comboFreeGameFailCount;
  if (comboFreeGameFailCount == comboFreeGameFailValue) {
    // The count starts over, so every further run of comboFreeGameFailValue losses brings the hint
    // back. Losses need not be in a row, as a landing does not reset them.
    comboFreeGameFailCount = 0;
    // The swipe hint comes back, and the throw waits for a drag through its zones again.
    if (GameManager* gm = ServiceProvider::GameManager()) gm->CompleteDrag = false;
    ShowComboHint();
    Trigger("ComboDragWhite");
    Trigger("ComboSwipe");
  }
}

void FirstDateModule::ComboGoldRushSuccess() {
  if (state_ != FirstDateState::ComboGoldRushGame) return;
  state_ = FirstDateState::ComboGoldRushSuccess;  // without its entry
  LogState();
  if (AnalyticsEventsControl* analytics = Analytics()) analytics->NewTutorialDKGoldRush();
}

void FirstDateModule::ComboGoldRushCongrats() {
  if (state_ != FirstDateState::ComboGoldRushSuccess) return;
  StartTask(GoldRushCongrats());
}

engine::Task FirstDateModule::GoldRushCongrats() {
  // The state stays ComboGoldRushSuccess during this wait, so landings in it still get their
  // reactions.
  co_await engine::WaitForSeconds(waitGoldRushCongratsValue);
  MoveTo(FirstDateState::ComboGoldRushCongrats);
}

void FirstDateModule::BoomNextRoundCondition() {
  // Boom's own way to a forced part: a won round needs no Meditation check, and it opens the daily
  // quests whatever the landing count is.
  if (state_ == FirstDateState::Skip)
    ForceShortTutorPart();
  else if (state_ == FirstDateState::WaitDailyQuests)
    MoveTo(FirstDateState::DailyQuests);
}

void FirstDateModule::BoomLoseRoundCondition() {
  // CheckPrizeRule turns Boom away, so a lost Boom round reaches the prize here. It is tested
  // before the forced parts and asks only for prizeCondition.
  const bool waiting = state_ == FirstDateState::ArcadeEnd || state_ == FirstDateState::Skip;
  if (waiting && prizeCondition)
    MoveTo(FirstDateState::Prize);
  else if (state_ == FirstDateState::Skip)
    ForceShortTutorPart();
}

void FirstDateModule::KnifeBought() {
  // Only sets the condition. The move to Prize waits for a later lost throw or lost Boom round.
  if (state_ == FirstDateState::ArcadeEnd || state_ == FirstDateState::Skip) prizeCondition = true;
}

// A lost throw in ArcadeEnd or Skip opens the prize step once both parts are done and the
// prize condition is set, outside a rush, Boom and Fight; the short road asks three such.
void FirstDateModule::CheckPrizeRule() {
  const GameManager* gm = ServiceProvider::GameManager();
  if (!gm) return;
  const GameMode mode = gm->GetGeneratorMode();
  if (RushRunning() || mode == GameMode::Boom || mode == GameMode::Fight) return;
  if (!CollectionsComplete || !ModesComplete || !prizeCondition) return;
  // Counts only losses that passed every test above. The Full road moves on the first; the Short
  // road lets two go by and moves on the third.
  ++shortPrizeFailCounl;
  if (type == FirstDateType::Full || shortPrizeFailCounl == 3) MoveTo(FirstDateState::Prize);
}

void FirstDateModule::HandleShortForceTutorPart() {
  const FirstDateForceTutorPartData& data = forceTutorPartData;
  // One number below 1 stops the count for both parts: with 0 for modes and 8 for the collection
  // nothing is forced.
  if (data.shortForceModesPartSwipeCountValue < 1 || data.shortForceCollectionPartSwipeCountValue < 1) return;
  ++shortForcePartSwipeCount;
  // A swipe only raises a flag here. The move waits for ForceShortTutorPart, called on a
  // Meditation landing or loss or at a Boom round change, so the screen does not change while the
  // knife is in flight. With a modes value of 6, the sixth swipe in Skip raises the flag and its
  // landing in Meditation opens GoToModes.
  if (!ModesComplete && shortForcePartSwipeCount >= data.shortForceModesPartSwipeCountValue)
    needForceModeState = true;
  if (!CollectionsComplete && shortForcePartSwipeCount >= data.shortForceCollectionPartSwipeCountValue)
    needForceCollectionState = true;
}

void FirstDateModule::ForceShortTutorPart() {
  if (needForceModeState) {
    // Lowered before the move, so one raised flag forces the part once. Later swipes in Skip raise
    // it again while the part is still not complete.
    needForceModeState = false;
    ClearGui();
    MoveTo(FirstDateState::GoToModes);
  }
  if (needForceCollectionState) {
    needForceCollectionState = false;
    ClearGui();
    MoveTo(FirstDateState::NewKnife);
  }
}

}  // namespace thunk
