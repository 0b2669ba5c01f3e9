// Game manager: the small hooks of play, the level objects and the screens.
#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/ServiceProvider.h"
#include "core/SoundManager.h"
#include "core/hub/SplashScreenController.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/trees/DroneControl.h"
#include "play/CameraControl.h"
#include "play/GamePlayModule.h"
#include "play/ModeTable.h"
#include "play/RecordShootCameraControl.h"
#include "progression/DailyQuestsControl.h"
#include "screens/GuiManager.h"
#include "services/AdsModule.h"
#include "services/AnalyticsEventsControl.h"
#include "services/ScreenShooter.h"
#include "screens/FirstDateGates.h"

namespace thunk {

// --- points and throws ---------------------------------------------------------------------

void GameManager::SetSinglePoint(int singlePoint) {
  // Points that arrive after the round is lost are dropped unless the mode's row allows them, so a
  // late hit does not change the result.
  if (!gamePlayModule) return;
  if (gameState_ == ::thunk::GameState::GameOver && !ModeRowOf(GetGeneratorMode()).pointsAfterLoss) return;
  gamePlayModule->SetCurrentNumberStat(gamePlayModule->CurrentNumberStat + singlePoint);
}

// Feeds a second count, ActualCurrentNumberStat, which GetActualNumberStat() reports. It follows
// the same after-loss rule as SetSinglePoint, and the two tests should be changed together or the
// counts will treat late points differently.
void GameManager::ApplySinglePoint(int singlePoint) {
  if (!gamePlayModule) return;
  if (gameState_ == ::thunk::GameState::GameOver && !ModeRowOf(GetGeneratorMode()).pointsAfterLoss) return;
  gamePlayModule->ActualCurrentNumberStat += singlePoint;
}

int GameManager::GetActualNumberStat() const { return gamePlayModule ? gamePlayModule->ActualCurrentNumberStat : 0; }

void GameManager::SetThrows() {
  PlayerDataU9& counters = DataU9();
  ++counters.allThrows;
  const ModeRow& row = ModeRowOf(GetGeneratorMode());
  // The row holds a pointer to a member of PlayerDataU9, so each mode names its own counter
  // without a switch here. A mode with a null pointer adds only to allThrows.
  if (row.throws) ++(counters.*row.throws);
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance(); analytics && row.throwEvent)
    (analytics->*row.throwEvent)();
}

engine::Vector3 GameManager::GetAdaptiveForce(const engine::Vector3& force) const {
  const ModeRow& row = ModeRowOf(GetGeneratorMode());
  const float ratio = row.forceRatio ? this->*row.forceRatio : 1.0f;
  // The z part is dropped in every mode, even where no ratio applies. With a ratio of 1.2, a force
  // of (10, 20, 5) becomes (12, 24, 0).
  return {ratio * force.x, ratio * force.y, 0};
}

// --- revive --------------------------------------------------------------------------------

void GameManager::ReviveToReward() {
  if (guiManager) guiManager->SetPopUpRevive(true);
}

void GameManager::ButtonReviveYes() {
  SoundManager::Play("guiTap");
  if (!adsModule) return;
  // The callback keeps a Ref to the play module and checks it again, because the video can end
  // long after this call. The revive happens only through that callback, not on the tap itself.
  engine::Ref<GamePlayModule> play = gamePlayModule;
  adsModule->ShowRewardedVideo(
      [play] {
        if (GamePlayModule* module = play.Get()) module->ReviveReward();
      },
      "ReviveVideo");
}

void GameManager::ButtonReviveNo() {
  SoundManager::Play("guiTap");
  if (guiManager) guiManager->SetPopUpRevive(false);
  EventManager::Restart();
}

void GameManager::Revive() {
  // Stopped before the state is tested, so the module's pending tasks end even when the menu is
  // already open. A restart left pending could otherwise cut into the revived round.
  if (gamePlayModule) {
    gamePlayModule->StopAntiBugRestart();
    gamePlayModule->StopAllTasks();
  }
  // Once the game is back in the menu there is no round to continue, so a late reward must not
  // force the play screen open.
  if (gameState_ == ::thunk::GameState::Menu) return;
  if (guiManager) guiManager->ChangeState(GuiState::GamePlay);
  gameState_ = ::thunk::GameState::GamePlay;
  if (guiManager) guiManager->ResetSmile();
}

// --- reactions -----------------------------------------------------------------------------

void GameManager::SetSmile(bool playGood, bool playBad) {
  const GameMode mode = GetGeneratorMode();
  const ModeRow& row = ModeRowOf(mode);
  if (FirstDateState() <= first_date_gates::kPastSkipAbove || !DataU1().smile || !row.reactions) return;
  const int n = gamePlayModule ? gamePlayModule->CurrentNumberStat : 0;

  enum class Reaction { None, Good, Bad, VeryBad };
  Reaction reaction = Reaction::None;
  if (gameState_ == ::thunk::GameState::GameOver) {
    // Counts losses since the last call made during play, which sets it back to 0.
    ++smileGameOverCount;
    // The order of the tests matters. Every tenth loss in the run gives the strongest reaction
    // whatever the score, and modes with roundReactions never reach the score tests. Elsewhere, on
    // a third loss, 35 points give VeryBad, 15 give Bad and 4 usually give none; on a fifth loss 4
    // points give Bad.
    if (smileGameOverCount % 10 == 0)
      reaction = Reaction::VeryBad;
    else if (row.roundReactions)
      reaction = smileGameOverCount == 5 ? Reaction::Bad : Reaction::None;
    else if (n > 30)
      reaction = Reaction::VeryBad;
    else if (smileGameOverCount == 5 || n > 10)
      reaction = Reaction::Bad;
    else if (mode == GameMode::Meditation && gamePlayModule && gamePlayModule->ComboBars == 7)
      reaction = Reaction::Bad;
  } else if (gameState_ == ::thunk::GameState::GamePlay) {
    // Zero is excluded because 0 % 10 is also 0, and a round would otherwise earn a reaction
    // before its first point. Scores of 10, 20 and so on qualify.
    const bool counterReaction = n != 0 && n % 10 == 0 && row.counterReactions;
    // A bad event outranks a good one when both flags are set. It counts as VeryBad from 10 points
    // on, when there is more to lose.
    if (playBad)
      reaction = n >= 10 ? Reaction::VeryBad : Reaction::Bad;
    else if (playGood || smileGameOverCount >= 5 || counterReaction)
      reaction = Reaction::Good;
    // Cleared only after the test above has read it, so a run of five or more losses brings one
    // good reaction at the next call in play, unless that call is a bad one.
    smileGameOverCount = 0;
  }

  switch (reaction) {
    case Reaction::Good: ShowSmile(goodSmiles, "smileGood"); break;
    case Reaction::Bad: ShowSmile(badSmiles, "smileBad"); break;
    case Reaction::VeryBad: ShowSmile(veryBadSmiles, "smileVeryBad"); break;
    case Reaction::None: break;
  }
}

void GameManager::ShowSmile(const std::vector<std::string>& sprites, const char* sound) {
  // The pick below is used directly as an index, so an empty list has to be turned away first; its
  // sound is skipped as well.
  if (sprites.empty()) {
    engine::Log::Warning(std::string("[GameManager] no sprites for the reaction ") + sound + ": skipped");
    return;
  }
  const int pick = engine::Random::Main().Range(0, static_cast<int>(sprites.size()));
  if (guiManager) guiManager->SetSmile(sprites[static_cast<size_t>(pick)]);
  SoundManager::Play(sound);
}

// --- records and sharing -------------------------------------------------------------------

void GameManager::FullRecordTakeScreenshoot(int stats) {
  // The camera and the record text are set up before the shot is requested, so the picture can
  // show them. Each part is optional, and a missing one does not stop the others.
  if (recordShootCameraControl) recordShootCameraControl->PrepareCamera();
  if (guiManager) guiManager->SetRecordText(stats, true);
  if (screenShooter) screenShooter->TakeScreenshoot(true);
}

void GameManager::ShootEndlessRecord() {
  if (recordShootCameraControl) recordShootCameraControl->PrepareCamera();
  if (guiManager) guiManager->SetRecordText(Data().endlessTotalObjects, false);
  if (screenShooter) screenShooter->TakeScreenshoot(false);
  // Comes after the shot is requested, unlike the record text, which has to be in place
  // beforehand.
  if (guiManager) guiManager->SetNewRecord();
}

bool GameManager::NeedShareReward() {
  // Other modes always earn the reward and leave the Endless time stamp alone.
  if (GetGeneratorMode() != GameMode::Endless) return true;
  const engine::DateTime now = engine::Clock::Main().UtcNow();
  const double minutes = engine::DateTime::SecondsBetween(Data().lastEndlessNewRecordShare, now) / 60.0;
  // The stamp moves on every Endless call, paid or not, so ask once per share. With shares at
  // minutes 0, 20 and 45, the last is refused because only 25 minutes have passed since the one
  // before; exactly 30 would pay.
  Data().lastEndlessNewRecordShare = now;
  return minutes >= 30.0;
}

// --- pop-up hooks --------------------------------------------------------------------------

void GameManager::NeedNewVersion() {
  // Shows the notice at once only in a free menu past the early onboarding. Otherwise the request
  // is remembered, and IsNeedNewVersionPopUp() tries again under the same conditions.
  if (guiManager && guiManager->GetCurrentGuiState() == GuiState::Menu && !guiManager->IsAnyModalWindowOpened() &&
      FirstDateState() > first_date_gates::kPastSkipAbove)
    guiManager->SetNewVersionPopUp();
  else
    needNewVersion = true;
}

void GameManager::IsNeedNewVersionPopUp() {
  if (!needNewVersion || !guiManager) return;
  if (guiManager->GetCurrentGuiState() != GuiState::Menu || guiManager->IsAnyModalWindowOpened() ||
      FirstDateState() <= first_date_gates::kPastSkipAbove)
    return;
  guiManager->SetNewVersionPopUp();
  // Cleared only once the notice has been shown; the early returns above keep the request for a
  // later call.
  needNewVersion = false;
}

void GameManager::CheckNeedCloudRestorePopUp() {
  if (!NeedCloudRestore || !guiManager) return;
  // This offer waits for the play screen, not the menu, and for the splash screen to finish. Until
  // all conditions hold, NeedCloudRestore stays set and the next call tests again.
  if (guiManager->GetCurrentGuiState() != GuiState::GamePlay || guiManager->IsAnyModalWindowOpened() ||
      FirstDateState() <= first_date_gates::kGameOpenAbove || !splashScreenController || !splashScreenController->Completed())
    return;
  guiManager->CloudSaveRestorePopUp();
  NeedCloudRestore = false;
}

void GameManager::CheckNeedOpenDailyQuests() {
  if (DailyQuestsAlreadyOpen || GameClock() < dailyQuestAutoOpenTime || FirstDateState() < first_date_gates::kFinished) return;
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  if (!quests) return;
  // One quest already rewarded today is enough to keep the window from opening by itself. An empty
  // list does not prevent it.
  for (const DailyQuest* quest : quests->CurrentDayQuests())
    if (quest->rewarded) return;
  if (guiManager) guiManager->ButtonShowDailyQuests();
}

// --- Fight ---------------------------------------------------------------------------------

void GameManager::OnGamePlayStarted() {
  if (GetGeneratorMode() == GameMode::Fight && guiManager) guiManager->FightModeBossMessageActivate(true);
}

void GameManager::FightModeStartTimer() {
  if (FightGeneration* fight = fightGeneration.Get()) fight->FightModeStartTimer();
}

void GameManager::ActivateFightMode() {
  // The unlock is recorded in whichever mode it happens, while the screen is updated only if Fight
  // is the current mode.
  DataU4().fightLevelUnlocked = true;
  if (GetGeneratorMode() == GameMode::Fight && guiManager) guiManager->FightModeActivate();
}

bool GameManager::IsFightLevelUnlocked() const { return DataU4().fightLevelUnlocked; }

// --- touch surface and other services -------------------------------------------------------

void GameManager::SetClickDetector(bool value) {
  if (engine::GameObject* detector = clickDetector.Get()) detector->SetActive(value);
}

void GameManager::ClickDetectorPointerDown() {
  if (GetGeneratorMode() == GameMode::Trees && droneControl) droneControl->DroneStart();
}

void GameManager::CameraShake() {
  if (cameraControl) cameraControl->FastCameraShake();
}

GuiState GameManager::GetGuiState() const { return guiManager ? guiManager->GetCurrentGuiState() : GuiState::None; }

void GameManager::SetLanguage(const std::string& language) {
  // The reference taken at creation can be empty, so the registry is asked again before the
  // language is set.
  if (!languageManager) languageManager = ServiceProvider::LanguageManager();
  if (languageManager) languageManager->SetLanguage(language);
  // Refreshed after the switch, so the text is set with the new language already chosen.
  if (guiManager) guiManager->SetBestText(GetGeneratorMode());
}

void GameManager::GeneratorEndlessTVInit() {
  if (!endlessGeneration) return;
  // Players without ads get the TV switched off even if a rewarded video is loaded. For others it
  // is on only when a video is ready at this moment, so call again when that may have changed.
  if (IsNoAdsPurchased()) {
    endlessGeneration->EndlessTVInit(false);
    return;
  }
  endlessGeneration->EndlessTVInit(adsModule && adsModule->IsRewardedVideoLoaded());
}

}  // namespace thunk
