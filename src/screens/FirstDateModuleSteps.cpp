// The onboarding's start, the entry of each state, and its end.
#include "core/EventManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/GamePlayModule.h"
#include "play/KnifeControl.h"
#include "play/ModesManager.h"
#include "progression/DailyQuestsControl.h"
#include "progression/GachaControl.h"
#include "progression/ShopManager.h"
#include "screens/FirstDateGates.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"

namespace thunk {
namespace {

// A null object is skipped, so an entry still runs its remaining steps when one of its parts is
// unset in the scene.
void Show(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}
void Show(const engine::Ref<engine::GameObject>& object, bool value) { Show(object.Get(), value); }

AnalyticsEventsControl* Analytics() { return AnalyticsEventsControl::Instance(); }
// Pastes name as the method to call on the analytics service, and does nothing when there is none.
// It expands to an if without an else, so an else written straight after a use would attach to
// this if.
#define THUNK_FUNNEL(name) \
  if (AnalyticsEventsControl* analytics = Analytics()) analytics->name()

// Looks the knife up on each call instead of keeping it, so a hint or a visibility change reaches
// the knife in play at that moment. Gives null without a game manager or play module, which the
// callers here test for.
KnifeControl* CurrentKnife() {
  GameManager* gm = ServiceProvider::GameManager();
  return gm && gm->gamePlayModule ? gm->gamePlayModule->GetCurrentKnifeControl() : nullptr;
}

// A banner operation of the ad front.
void Banner(void (AdsModule::*operation)()) {
  // operation is a pointer to a member function: the entries name the call they want, such as
  // &AdsModule::HideBanner, and share this one null check.
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->adsModule) (gm->adsModule.Get()->*operation)();
}

void Play(const engine::Ref<engine::ParticleSystem>& particles) {
  if (engine::ParticleSystem* system = particles.Get()) system->Play();
}

}  // namespace

// Turns the loaded state into one the session can start from, then runs its entry. inited makes a
// second call do nothing. The branches are tested in order and the first match wins, so
// ShortRoadPartState is asked before the number ranges. A state that matches no branch is entered
// again as it stands.
void FirstDateModule::InitFirstDate() {
  if (inited) return;
  UpdateTutorPartsCompletion();
  const int state = static_cast<int>(state_);
  if (ShortRoadPartState(type, state)) {
    state_ = FirstDateState::Skip;
  } else if (state <= first_date_gates::kNewPlayerMaxState) {
    // An onboarding broken off this early is replayed from the first step, whatever step it had
    // reached.
    state_ = FirstDateState::Start;
    stateKnown_ = true;
  } else if ((state >= 24 && state <= 31) || state == 34 || state == 37) {
    // A run that stopped at 24 to 31, or at 34 or 37, is closed rather than resumed: a loaded 26
    // becomes Finished here, and UpdateDateState below then only logs it.
    SetFinished();
  } else if (state_ == FirstDateState::Skip) {
    // Skip's entry, run below, calls EnableGui, which does not switch this group back on.
    Show(downButtonsGroupGo, false);
  }
  inited = true;
  UpdateDateState();
}

// The parameters go to the knife that is current now, so a later stage that needs the hint has to
// call this again, as ComboPrepareGoldRushGame does after ThrowKnife.
void FirstDateModule::ShowComboHint() {
  Show(comboDragHelperGo, true);
  if (KnifeControl* knife = CurrentKnife()) knife->SetSpecificThrowParametrs(comboThrowParametrs);
}

// Switches the renderers without deactivating the knife's object. Start hides the knife this way
// and Greeting shows it again.
void FirstDateModule::SetKnifeVisible(bool visible) {
  KnifeControl* knife = CurrentKnife();
  if (!knife) return;
  std::vector<engine::Renderer*> renderers;
  knife->GetGameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
  for (engine::Renderer* renderer : renderers) renderer->SetEnabled(visible);
}

// Each mark shows while its flag says the part is incomplete. SetFinished calls
// UpdateTutorPartsCompletion before this, so keep that order.
void FirstDateModule::SetQuestionMark() {
  Show(questionMarkCollection, !CollectionsComplete);
  Show(questionMarkModes, !ModesComplete);
}

// downButtonsGroupGo, which ClearGui hides, is not shown here, so a caller that wants the bar back
// has to see to it itself.
void FirstDateModule::EnableGui() {
  for (auto* object : {&leftSpecs, &rightSpecs, &shopBackButton, &modesBackButton, &settingsGo, &coinsMainGo,
                       &coinsPlusGo, &coinsBoundsGo, &bestTextGo, &bestNumberGo, &currentNumberGo, &currentNumberAnimGo})
    Show(*object, true);
  const int state = static_cast<int>(state_);
  // Both bounds are strict. ArcadeEnd (31) and Skip (32) leave the two objects hidden, while
  // Finished (38) passes 38 > 37 and 38 > 33 and shows both.
  Show(dailyQuestsGo, state > static_cast<int>(FirstDateState::DailyQuestsFinish));
  Show(prizeGo, state > static_cast<int>(FirstDateState::Prize));
  const GameManager* gm = ServiceProvider::GameManager();
  // Without a game manager the mode counts as None, which hides both mode counters below.
  const GameMode mode = gm ? gm->GetGeneratorMode() : GameMode::None;
  Show(comboCounterGo, mode == GameMode::Meditation);
  Show(boomAttemptsGo, mode == GameMode::Boom);
}

// Hides without looking at the state. The shop and modes entries call it before the GuiManager
// button call, so nothing that call switches on is hidden again.
void FirstDateModule::ClearGui() {
  for (auto* object : {&settingsGo, &dailyQuestsGo, &prizeGo, &coinsMainGo, &coinsPlusGo, &coinsBoundsGo, &bestTextGo,
                       &bestNumberGo, &currentNumberGo, &currentNumberAnimGo, &downButtonsGroupGo, &comboCounterGo,
                       &boomAttemptsGo, &leftSpecs, &rightSpecs, &shopBackButton, &modesBackButton})
    Show(*object, false);
}

// Lowers the rig one step a frame until the summed frame time reaches moovingDownCurveLength. The
// curve's value blends the two heights: from 10 to 2, a value of 0.25 gives 10 + (2 - 10) * 0.25 =
// 8. Only y is changed.
engine::Task FirstDateModule::CameraMoveDown() {
  float progress = 0;
  while (progress < moovingDownCurveLength) {
    progress += static_cast<float>(GetWorld().GetTime().smoothDeltaTime);
    // Fetched anew each frame and allowed to be missing. The time runs on regardless, so Greeting
    // is reached even without a rig.
    if (engine::Transform* rig = moovingTr ? &moovingTr->GetTransform() : nullptr) {
      engine::Vector3 p = rig->Position();
      const float t = moovingDownCurve.Evaluate(progress);
      p.y = startMoovingPosY + (defaultMoovingPosY - startMoovingPosY) * t;
      rig->SetPosition(p);
    }
    co_await engine::NextFrame();
  }
  // ContinueCameraMoveDown may have moved on to Greeting while this task was waiting; the check
  // keeps Greeting from being entered twice.
  if (state_ == FirstDateState::Start) MoveTo(FirstDateState::Greeting);
}

// Cuts the camera ride short by putting the rig at its final height and entering Greeting at once.
// Outside Start a call has no effect.
void FirstDateModule::ContinueCameraMoveDown() {
  if (state_ != FirstDateState::Start) return;
  if (engine::Transform* rig = moovingTr ? &moovingTr->GetTransform() : nullptr) {
    engine::Vector3 p = rig->Position();
    p.y = defaultMoovingPosY;
    rig->SetPosition(p);
  }
  MoveTo(FirstDateState::Greeting);
}

engine::Task FirstDateModule::PrizeConditionWait() {
  co_await engine::WaitForSeconds(waitPrizeConditionValue);
  // The state may have changed during the wait; the flag is then left alone.
  if (state_ == FirstDateState::ArcadeEnd) prizeCondition = true;
}

void FirstDateModule::LogState() const {
  engine::Log::Info("[FirstDateModule] state " + std::to_string(static_cast<int>(state_)));
}

// Carries out the entry of whatever state_ holds. Choosing the next state is left to others,
// except in PrizeFinish, which moves state_ on itself.
void FirstDateModule::UpdateDateState() {
  LogState();
  // Leaves before the root object is shown, since FinishFirstDate hides it.
  if (state_ == FirstDateState::Finished) return;
  Show(rootFirstDateGo, true);
  // Drops to false on each entry, and no case below raises it.
  allowSkip = false;
  GameManager* gm = ServiceProvider::GameManager();
  GuiManager* gui = ServiceProvider::GuiManager();
  switch (state_) {
    case FirstDateState::Start:
      Trigger("Start");
      Show(logoGo, true);
      // The interface and the knife are hidden before the camera task starts, so the ride shows
      // neither. Greeting brings back the knife but not the interface.
      ClearGui();
      SetKnifeVisible(false);
      StartTask(CameraMoveDown());
      break;
    case FirstDateState::Greeting:
      Show(logoGo, false);
      SetKnifeVisible(true);
      Trigger("Greeting");
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKTutorAppears);
      break;
    case FirstDateState::AutoThrow: Trigger("AutoThrow"); break;
    case FirstDateState::ThrowKnife:
      Trigger("ThrowKnife");
      // PrepareComboFreeGame hides the helper again but does not touch the throw parameters set
      // here.
      ShowComboHint();
      Trigger("ComboSwipe");
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKKnifeAppears);
      break;
    case FirstDateState::PrepareComboFreeGame:
      Show(comboDragHelperGo, false);
      Trigger("ComboDisableSwipe");
      Trigger("ComboFreeGame");
      break;
    case FirstDateState::ComboFreeGame: Trigger("ComboFreeGame"); break;
    case FirstDateState::ComboFreeGameSuccess:
      Trigger("ComboFreeGameSuccess");
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKTutorFirstStageEnds);
      break;
    case FirstDateState::Congrats: SetNextText(); break;
    case FirstDateState::NewKnife:
      Banner(&AdsModule::HideBanner);
      Trigger("NewKnife");
      // The real bar gives way to a fake one in which the shop button answers and the modes button
      // does not; GoToModes sets the two the other way round.
      if (fakeButtonModes) fakeButtonModes->SetInteractable(false);
      if (fakeButtonShop) fakeButtonShop->SetInteractable(true);
      Show(downButtonsGroupGo, false);
      Show(fakeDownButtonsGroupGo, true);
      THUNK_FUNNEL(NewTutorialDKNewKnife);
      break;
    case FirstDateState::ShopFirstOpen:
      Banner(&AdsModule::HideBanner);
      Trigger("ShopFirstOpen");
      Show(fakeDownButtonsGroupGo, false);
      ClearGui();
      if (gui) gui->ButtonWeapons();
      // The toggles are locked while the shop scrolls. ShopScrollFinished enables targetToggle,
      // and ShopToggleChange locks it again.
      for (const auto& toggle : shopToggles)
        if (toggle) toggle->SetInteractable(false);
      Show(shopGameButton, false);
      Show(knivesCounter, false);
      THUNK_FUNNEL(NewTutorialDKNewKnifeIconClick);
      break;
    case FirstDateState::ShopScrollFinished:
      if (targetToggle) targetToggle->SetInteractable(true);
      Trigger("ShopScrollFinished");
      break;
    case FirstDateState::ShopToggleChange:
      // The real buy and coins buttons make way for the fake get button, which ShopGotNewKnife
      // hides after the unlock.
      Show(shopBuyButton, false);
      Show(shopCoinsButton, false);
      Show(fakeShopGetButton, true);
      if (targetToggle) targetToggle->SetInteractable(false);
      Trigger("ShopToggleChange");
      THUNK_FUNNEL(NewTutorialDKNewKnifeGiftClick);
      break;
    case FirstDateState::ShopGotNewKnife:
      // The entries pass true here and to FirstDateUnlockMode, while SetFinished passes false to
      // both.
      if (ShopManager* shop = ServiceProvider::ShopManager()) shop->UnlockFirstDateKnife(true);
      Show(fakeShopGetButton, false);
      Play(getParticles);
      Play(buyKnifeParticles);
      Show(knivesCounter, true);
      Trigger("ShopGotNewKnife");
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKNewKnifeGetClick);
      break;
    case FirstDateState::PlayWithNewKnife:
      Show(fakeShopPlayButton, true);
      Trigger("PlayWithNewKnife");
      break;
    case FirstDateState::ComboPrepareGoldRushGame:
      THUNK_FUNNEL(NewTutorialDKNewKnifePlayClick);
      // ClearGui hid these four when the shop opened. Only they return for this game; the other
      // parts it hid stay hidden.
      for (auto* object : {&comboCounterGo, &coinsMainGo, &currentNumberGo, &currentNumberAnimGo}) Show(*object, true);
      // Reset so that a true left by an earlier stage does not carry over into this one;
      // ArcadeFreeGame does the same.
      if (gm) gm->CompleteDrag = false;
      ShowComboHint();
      Trigger("ComboDragWhite");
      Trigger("ComboSwipe");
      Trigger("ComboPrepareGoldRushGame");
      SetNextText();
      break;
    case FirstDateState::ComboGoldRushGame: THUNK_FUNNEL(NewTutorialDKNewKnifeFirstThrow); break;
    case FirstDateState::ComboGoldRushCongrats:
      Trigger("ComboGoldRushCongrats");
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKTutorSecondStageEnds);
      break;
    case FirstDateState::GoldRushIdea: SetNextText(); break;
    case FirstDateState::GoToModes:
      Banner(&AdsModule::HideBanner);
      if (fakeButtonShop) fakeButtonShop->SetInteractable(false);
      if (fakeButtonModes) fakeButtonModes->SetInteractable(true);
      Show(downButtonsGroupGo, false);
      Show(fakeDownButtonsGroupGo, true);
      Trigger("GoToModes");
      break;
    case FirstDateState::ModesFirstOpen:
      Banner(&AdsModule::HideBanner);
      Trigger("ModesFirstOpen");
      Show(fakeDownButtonsGroupGo, false);
      ClearGui();
      if (gui) gui->ButtonModes();
      THUNK_FUNNEL(NewTutorialDKNewModeIconClick);
      break;
    case FirstDateState::ModesScrollFinished:
      Trigger("ModesScrollFinished");
      Show(fakeModesGetButton, true);
      break;
    case FirstDateState::ModesUnlocked:
      Show(fakeModesGetButton, false);
      Play(buyParticles);
      if (ModesManager* modes = ServiceProvider::ModesManager()) modes->FirstDateUnlockMode(true);
      Trigger("ModesUnlocked");
      THUNK_FUNNEL(NewTutorialDKNewModeUnlockClick);
      break;
    case FirstDateState::ModesWaitPlay:
      Show(fakeModesPlayButton, true);
      Trigger("ModesScrollFinished");
      break;
    case FirstDateState::ArcadeFreeGame:
      for (auto* object : {&settingsGo, &dailyQuestsGo, &prizeGo, &coinsPlusGo, &coinsBoundsGo, &bestTextGo,
                           &bestNumberGo, &downButtonsGroupGo, &arcadePhotoGo, &arcadeViewGo})
        Show(*object, false);
      if (gm) gm->CompleteDrag = false;
      Trigger("ArcadeFreeGame");
      SetNextText();
      break;
    case FirstDateState::ArcadePrepare:
      Trigger("ArcadePrepare");
      SetNextText();
      break;
    case FirstDateState::ArcadeStartGame:
      Show(arcadeDragHelperGo, true);
      if (KnifeControl* knife = CurrentKnife()) knife->SetSpecificThrowParametrs(arcadeThrowParametrs);
      Trigger("ArcadeStartGame");
      Trigger("ArcadeDragWhite");
      SetNextText();
      break;
    case FirstDateState::ArcadePlay: THUNK_FUNNEL(NewTutorialDKNewModeFirstThrow); break;
    case FirstDateState::ArcadeFinished:
      // Lets the text size itself between 10 and bubbleTextMaxSizeBase, set before SetNextText
      // brings in the line.
      if (engine::Text* text = bubbleText.Get()) text->SetBestFit(true, 10, bubbleTextMaxSizeBase);
      Trigger("ArcadeFinished");
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKNewModeFinishPlatform);
      break;
    case FirstDateState::ArcadeFinishedCollect: SetNextText(); break;
    case FirstDateState::ArcadeFinishedBye:
      if (gm && gm->adsModule) gm->adsModule->ActivateADS();
      SetNextText();
      // Read by ArcadeEnd's entry, which fires its trigger only when this is set.
      arcadeEndFullStage = true;
      break;
    case FirstDateState::ArcadeEnd:
      if (arcadeEndFullStage) Trigger("ArcadeEnd");
      // At state 31 EnableGui keeps prizeGo and dailyQuestsGo hidden. The timer started next
      // raises prizeCondition if the state is still ArcadeEnd when it runs out.
      EnableGui();
      StartTask(PrizeConditionWait());
      break;
    case FirstDateState::Skip:
      SetQuestionMark();
      if (gm && gm->adsModule) gm->adsModule->ActivateADS();
      Banner(&AdsModule::EnableBanner);
      Trigger("DownButtonGroup");
      EnableGui();
      if (gui) gui->ResetButtonsDownGroupColor();
      break;
    case FirstDateState::Prize:
      Banner(&AdsModule::HideBanner);
      // The real objects are hidden before fakePrizeGo takes over. PrizeFinish shows them again,
      // apart from dailyQuestsGo, which stays hidden.
      for (auto* object : {&settingsBoundsGo, &dailyQuestsGo, &prizeGo, &downButtonsGroupGo}) Show(*object, false);
      Trigger("Prize");
      Show(fakePrizeGo, true);
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKTutorChest);
      break;
    case FirstDateState::PrizeFinish:
      Banner(&AdsModule::ShowBanner);
      if (GachaControl* gacha = ServiceProvider::GachaControl()) gacha->ButtonGacha();
      Trigger("PrizeFinish");
      Show(settingsBoundsGo, true);
      Show(fakePrizeGo, false);
      Show(prizeGo, true);
      Show(downButtonsGroupGo, true);
      // Set directly, so the WaitDailyQuests case does not run; it would only hide dailyQuestsGo,
      // which Prize's entry hides too. The log is repeated by hand because the one at the top
      // reported 34.
      state_ = FirstDateState::WaitDailyQuests;  // without its entry
      LogState();
      THUNK_FUNNEL(NewTutorialDKChestOpens);
      // Clears the flag that PrizeConditionWait raised, now that the prize stage is over.
      prizeCondition = false;
      break;
    // Serves a loaded 35 that InitFirstDate lets through, since PrizeFinish passes over this case.
    case FirstDateState::WaitDailyQuests: Show(dailyQuestsGo, false); break;
    case FirstDateState::DailyQuests:
      Banner(&AdsModule::HideBanner);
      for (auto* object : {&settingsBoundsGo, &dailyQuestsGo, &downButtonsGroupGo}) Show(*object, false);
      Trigger("DailyQuests");
      Show(fakeDailyQuestsGo, true);
      SetNextText();
      THUNK_FUNNEL(NewTutorialDKTutorDailyQuest);
      break;
    case FirstDateState::DailyQuestsFinish:
      Banner(&AdsModule::ShowBanner);
      if (gui) gui->ButtonShowDailyQuests();
      Trigger("DailyQuestsFinish");
      Show(settingsBoundsGo, true);
      Show(fakeDailyQuestsGo, false);
      Show(downButtonsGroupGo, true);
      THUNK_FUNNEL(NewTutorialDKDailyQuestOpens);
      break;
    // ComboGoldRushSuccess (16) has no case of its own, so the shared steps above the switch are
    // all that happens for it.
    default: break;
  }
}

// Puts Finished in place before asking for the save. Without a collector the state still changes,
// but no save is requested.
void FirstDateModule::FinishFirstDate() {
  Show(rootFirstDateGo, false);
  state_ = FirstDateState::Finished;
  stateKnown_ = true;
  LogState();
  GameManager* gm = ServiceProvider::GameManager();
  if (gm && gm->pdCollector) gm->pdCollector->SavePlayerData();
}

// Closes the onboarding without playing its remaining steps. The unlocks come before
// FinishFirstDate because that is where the save is requested. EnableGui has to come after it:
// with a loaded 26 still in state_, 26 > 33 fails and prizeGo would stay hidden.
void FirstDateModule::SetFinished() {
  if (ShopManager* shop = ServiceProvider::ShopManager()) shop->UnlockFirstDateKnife(false);
  if (ModesManager* modes = ServiceProvider::ModesManager()) modes->FirstDateUnlockMode(false);
  FinishFirstDate();
  EnableGui();
  UpdateTutorPartsCompletion();
  SetQuestionMark();
}

}  // namespace thunk
