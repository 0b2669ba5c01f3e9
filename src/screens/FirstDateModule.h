#pragma once
// The first-session onboarding: a coach and a speech bubble lead a new player through the
// first throws, a free combo game, the weapon collection, the gold rush, the mode list, a
// short Endless run, the prize chest and the daily quests. Its state gates the rest of the
// game (FirstDateGates.h) and is kept in PlayerDataU11.firstDateState: LoadState takes it
// from the records, SaveState puts it back. Until it has been loaded or reset the state is
// None and SaveState writes nothing, so a module that never saw the records cannot save a
// new player's 0 over a real profile.
//
// Sources: FirstDateModule.cpp (creation, persistence, remote record), FirstDateModuleHooks
// (play's hooks), FirstDateModuleSteps (start, the entry of each state, the end),
// FirstDateModuleButtons (buttons and animation events), FirstDateModuleCoach (the lines).
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "play/ThrowParametrs.h"
#include "screens/FirstDateState.h"
#include "screens/FirstDateTexts.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class ParticleSystem;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace thunk {

class TypeWritterTextEffect;

// The onboarding's road: Full walks every part, Short jumps from the free combo game to Skip.
enum class FirstDateType { Full = 0, Short = 1 };
enum class FirstDateGirlPose { Hi = 0, Yes = 1, Talk = 2, Look = 3, None = 4 };

// Remote numbers of swipes in Skip after which the short road forces its parts; a value
// below 1 turns the forcing off.
struct FirstDateForceTutorPartData {
  int shortForceModesPartSwipeCountValue = 0;
  int shortForceCollectionPartSwipeCountValue = 0;
};

// On the Short road the collection and modes parts (8 to 23) run from Skip; a profile saved
// inside one goes back to Skip, where the part starts again from its button, instead of
// counting as a new player's.
constexpr bool ShortRoadPartState(FirstDateType type, int state) {
  return type == FirstDateType::Short && state >= static_cast<int>(FirstDateState::NewKnife) &&
         state <= static_cast<int>(FirstDateState::ModesWaitPlay);
}

class FirstDateModule : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "FirstDateModule"; }

  FirstDateState State() const { return state_; }
  // True once the state came from the records or a reset.
  bool IsStateKnown() const { return stateKnown_; }

  // State from PlayerDataU11.firstDateState; a number outside 0..38 (None included) is
  // logged and taken as Finished, so a damaged number never turns a returning player into a
  // new one. On the Short road a saved 8 to 23 (a part run from Skip) loads as Skip.
  void LoadState();
  // PlayerDataU11.firstDateState from State, once the state is known.
  void SaveState();
  // State back to Start without writing any record.
  void ResetData();

  // Starts the onboarding, once per run.
  void InitFirstDate();
  // Enters the current state: shows the overlay and runs the state's entry.
  void UpdateDateState();
  // Ends the onboarding at once: gift weapon and mode card 1 silently, saved, heads-up back.
  void SetFinished();
  // The end step: overlay hidden, Finished, all records saved.
  void FinishFirstDate();

  // Hooks of play: a swipe, a counted landing, a lost throw, the gold rush reached and ended.
  virtual void KnifeSwiped();
  virtual void KnifeThrusted();
  virtual void KnifeFailed();
  virtual void ComboGoldRushSuccess();
  virtual void ComboGoldRushCongrats();
  void KnifeToched() {}
  // A won Boom level moved on / a Boom level rebuilt after a lost round.
  void BoomNextRoundCondition();
  void BoomLoseRoundCondition();

  // Hooks of the screens.
  void KnifeBought();
  void ShopScrollFinished();
  void ShopToggleChange();
  void ModesScrollFinished();
  void ModeUnlocked();
  virtual void ButtonCollections();
  virtual void ButtonModes();
  // The tracking-permission step ended: leaves Start at once.
  void ContinueCameraMoveDown();

  // Buttons of the overlay (decoys and the bubble).
  void ButtonGetKnife();
  void ButtonPlayKnife();
  void ButtonGetMode();
  void ButtonPlayMode();
  void ButtonPrize();
  void ButtonDailyQuests();
  void ButtonSkipBubble();

  // Animation events of the overlay.
  void AutoThrowKnife();
  void ActivateDownButtonGroup();
  void OnFinishedModesOpen();

  // The coach: types a line of the texts asset (its key) into the bubble; a line with the
  // closing pause calls TextTypeComplete when done or cut short.
  void TypeNewText(const std::string& key, bool needPause);
  void TextTypeComplete();
  void SetGirlPose(FirstDateGirlPose pose);
  static FirstDateGirlPose GetGirlsPoseByIndex(int index, bool success);
  bool AllowSkip() const { return allowSkip; }
  bool Typing() const { return typingTask_.IsRunning(); }
  bool ClosingPause() const { return pauseTask_.IsRunning(); }

  // The parts done, from the records: any owned weapon past the first, and mode card 1
  // (Endless) unlocked. Flags are only ever set.
  void UpdateTutorPartsCompletion();
  // Takes the forced-part numbers from the remote value; bad text is logged and the old
  // numbers stay.
  void UpdateForceTutorPartData();
  // Sets the state without entering it (the start-up checks and tests).
  void SetState(FirstDateState state) {
    state_ = state;
    stateKnown_ = true;
  }

  bool CollectionsComplete = false;
  bool ModesComplete = false;
  bool PrizeCondition() const { return prizeCondition; }
  int ComboGoldenRushStartValue() const { return comboGoldenRushStartValue; }
  const FirstDateForceTutorPartData& ForceTutorPartData() const { return forceTutorPartData; }

  // --- set in the scene ---------------------------------------------------------------
  FirstDateType type = FirstDateType::Full;
  int comboFreeGameThrustValue = 5;
  int comboShortFreeGameThrustValue = 3;
  int comboFreeGameFailValue = 3;
  int comboGoldenRushStartValue = 5;
  int arcadePlatformValue = 20;
  int dailyQuestsThrustConditionValue = 10;
  int bubbleTextMaxSizeBase = 60;
  int bubbleTextMaxSizeCounting = 110;
  float waitTypeTextValue = 1.2f;
  float waitBuildTextStartPauseValue = 0.3f;
  float waitBuildTextPauseValue = 0.03f;
  float waitPrizeConditionValue = 20;
  float waitGoldRushCongratsValue = 1.5f;
  engine::Ref<engine::GameObject> moovingTr;  // its transform drops
  engine::AnimationCurve moovingDownCurve;
  float startMoovingPosY = 0;
  float defaultMoovingPosY = 0;
  ThrowParametrs comboThrowParametrs;
  ThrowParametrs arcadeThrowParametrs;
  FirstDateTexts firstDateTexts;

  // The overlay and the coach.
  engine::Ref<engine::GameObject> rootFirstDateGo, girlHiGo, girlYesGo, girlTalkGo, girlLookGo, logoGo;
  engine::Ref<engine::Text> bubbleText;
  engine::Ref<engine::Animator> mainAnimator;
  // The heads-up the onboarding hides and restores.
  engine::Ref<engine::GameObject> settingsGo, settingsBoundsGo, dailyQuestsGo, prizeGo, coinsMainGo, coinsPlusGo,
      coinsBoundsGo, bestTextGo, bestNumberGo, currentNumberGo, currentNumberAnimGo, comboCounterGo, boomAttemptsGo,
      downButtonsGroupGo, leftSpecs, rightSpecs;
  // Decoys laid over the real buttons, shown only by the onboarding.
  engine::Ref<engine::GameObject> fakeDailyQuestsGo, fakePrizeGo, fakeDownButtonsGroupGo, fakeShopGetButton,
      fakeShopPlayButton, fakeModesGetButton, fakeModesPlayButton;
  engine::Ref<engine::Button> fakeButtonShop, fakeButtonModes;
  // The weapons and modes screens.
  engine::Ref<engine::GameObject> shopGameButton, shopBuyButton, shopBackButton, shopCoinsButton, knivesCounter,
      modesBackButton, arcadePhotoGo, arcadeViewGo;
  std::vector<engine::Ref<engine::Toggle>> shopToggles;
  engine::Ref<engine::Toggle> targetToggle;
  // The swipe hints and the question marks on the down bar.
  engine::Ref<engine::GameObject> comboDragHelperGo, arcadeDragHelperGo, questionMarkCollection, questionMarkModes;
  engine::Ref<engine::ParticleSystem> getParticles, buyParticles, buyKnifeParticles;

  // --- the run ------------------------------------------------------------------------
  bool prizeCondition = false;
  bool inited = false;
  bool allowSkip = false;
  bool arcadeEndFullStage = false;
  bool needForceModeState = false;
  bool needForceCollectionState = false;
  int comboFreeGameThrustCount = 0;
  int comboFreeGameFailCount = 0;
  int comboFreeGameThrowCount = 0;
  int comboGoldenRushGameThrowCount = 0;
  int dailyQuestsThrustConditionCount = 0;
  int shortPrizeFailCounl = 0;
  int shortForcePartSwipeCount = 0;
  float moovingDownCurveLength = 0;

 private:
  void MoveTo(FirstDateState state);
  // Logs "[FirstDateModule] state N" as a state is entered or set.
  void LogState() const;
  bool InMeditation() const;
  void HandleComboFreeGame(bool success);
  void HandleShortForceTutorPart();
  void ForceShortTutorPart();
  void CheckPrizeRule();
  void SetQuestionMark();
  void EnableGui();
  void ClearGui();
  void SetNextText();
  void Trigger(const char* name);
  void ShowComboHint();
  void SetKnifeVisible(bool visible);
  void Reaction(const std::vector<std::string>& keys, bool success);
  engine::Task GoldRushCongrats();
  engine::Task CameraMoveDown();
  engine::Task PrizeConditionWait();
  engine::Task BuildTextByTypeWritter(std::string text, bool needPause);
  engine::Task AfterTextTypePause();

  FirstDateForceTutorPartData forceTutorPartData;
  engine::Ref<TypeWritterTextEffect> typeWritter;
  engine::TaskHandle typingTask_, pauseTask_;

 protected:
  FirstDateState state_ = FirstDateState::None;
  bool stateKnown_ = false;
};

}  // namespace thunk
