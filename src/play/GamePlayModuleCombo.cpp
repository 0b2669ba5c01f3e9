// Rules of play: the Meditation combo (points of sticks and flips banked as coins) and the
// golden rush.
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU9.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "modes/meditation/ZenComboCounterBarControl.h"
#include "play/GamePlayModule.h"
#include "play/GoldenRushControl.h"
#include "play/ModeTable.h"
#include "play/SoundController.h"
#include "progression/DailyQuestsControl.h"
#include "screens/FirstDateModule.h"
#include "screens/GuiManager.h"
#include "screens/FirstDateGates.h"

namespace thunk {

namespace {
// Counts Meditation sticks and flips into one score and pays it out as coins once three seconds
// pass without a new stick, or at a loss. Sticks also fill the combo bars; the eighth starts a
// golden rush, a task that doubles the points while it drains the bars. The drained task only
// raises needStopGoldenRush, and the next stick or loss then ends the rush. A stick therefore runs
// its steps in a fixed order: points, bars, end of rush, payment timer.
constexpr int kFullBars = 8;
}  // namespace

void GamePlayModule::SetComboBars(int value) {
  ComboBars = value;
  if (zenComboCounterBarControl) zenComboCounterBarControl->SetComboCounter(value);
}

// With comboRatio 2 in a rush, a coinsMultiplier of 3 and a club multiplier of 2, one stick or
// flip is worth 12.
int GamePlayModule::ComboPoints() const { return comboRatio * coinsMultiplier * ClubMultiplier(); }

void GamePlayModule::ThrustedMeditation(engine::Vector3 position, bool) {
  ++gameManager_->DataU9().comboSuccesfullSticks;
  SendStickEvent();
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  if (quests) {
    quests->ComboThrust();
    quests->ComboDifferentKnives(WeaponName());
  }
  ++comboCombo;
  if (quests) {
    quests->ComboComboThrust(comboCombo);
    if (knifeTurn == 2) quests->ComboDoubleThrust();
  }
  // Points are taken before the bar and rush checks below, so the stick that fills the last bar
  // still counts at ratio 1 and the stick that ends a rush still counts at 2.
  if (OnboardingState() > first_date_gates::kMeditationPointsAbove) ShowPoints(ComboPoints(), PoinsType::Thrust, curWeapon ? curWeapon->Position() : position);
  if (gameManager_->Data().meditationMaxThrust < ActualCurrentNumberStat && OnboardingState() > first_date_gates::kGameOpenAbove) {
    gameManager_->FullRecordTakeScreenshoot(ActualCurrentNumberStat);
    if (quests) quests->ComboRecord();
  }
  // Bars come before the end of the rush: InZenCombo is still true here on the closing stick, so
  // that stick adds no bar.
  CheckComboBars();
  CheckNeedStopGoldenRush();
  AutoSetPoints();
  gameManager_->SetSmile(false, false);
  if (FirstDateModule* onboarding = Onboarding()) onboarding->KnifeThrusted();
}

void GamePlayModule::TurnKnife() {
  // Flips count only after a swipe. The turn sound plays in whatever mode is on, as the
  // scoresFlips test comes after it.
  if (!gameManager_ || gameManager_->GameState() != ::thunk::GameState::GamePlay || !afterRestartKnifeSwiped) return;
  SoundManager::Play("pointsTurn");
  if (!ModeRowOf(gameManager_->GetGeneratorMode()).scoresFlips || OnboardingState() <= first_date_gates::kMeditationPointsAbove) return;
  ++knifeTurn;
  ++flipsCounted;
  engine::Vector3 at = curWeapon ? curWeapon->Position() : engine::Vector3{};
  if (curWeaponRender) at = curWeaponRender->GetBounds().center;
  ShowPoints(ComboPoints(), PoinsType::Turn, at);
}

// Restarts the wait on a stick: sticks at 0 and 2.5 seconds lead to a single payment at 5.5.
void GamePlayModule::AutoSetPoints() {
  StopTask(setPointsTask_);
  setPointsTask_ = StartTask(SetPointsTask());
}

engine::Task GamePlayModule::SetPointsTask() {
  co_await engine::WaitForSeconds(2);
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetActionCurrentNumber(true);
  co_await engine::WaitForSeconds(1);
  // The handle is cleared before paying, so BankPendingCombo no longer finds a payment waiting.
  setPointsTask_ = {};
  BankCombo();
}

void GamePlayModule::BankCombo() {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  // SaveStatsMeditation and PayCombo both read this copy, so it must be taken before the counters
  // go to zero.
  lastCurrentNumberStat = ActualCurrentNumberStat;
  SaveStatsMeditation();
  PayCombo(lastCurrentNumberStat);
  SetCurrentNumberStat(0);
  ActualCurrentNumberStat = 0;
}

void GamePlayModule::PayCombo(int coins) {
  gameManager_->SetMoney(coins);
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ComboEarnCoins(coins);
}

// Pays only while the timer runs, and stops it first, so the same score cannot be paid a second
// time by the task.
void GamePlayModule::BankPendingCombo() {
  if (!setPointsTask_.IsRunning()) return;
  StopSetPoints();
  BankCombo();
}

void GamePlayModule::StopSetPoints() {
  StopTask(setPointsTask_);
  if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetActionCurrentNumber(false);
}

void GamePlayModule::SaveStatsMeditation() {
  PlayerData& data = gameManager_->Data();
  // Compares the copied score, which the caller must have set. Equalling the best is no record.
  if (data.meditationMaxThrust >= lastCurrentNumberStat) return;
  data.meditationMaxThrust = lastCurrentNumberStat;
  SetStats(true);
  if (OnboardingState() == first_date_gates::kFinished)
    if (GuiManager* gui = ServiceProvider::GuiManager()) gui->SetNewRecordNotify(true);
}

void GamePlayModule::LostMeditation() {
  SaveStats();
  PayCombo(lastCurrentNumberStat);
  if (lastCurrentNumberStat == 0) CurrentNumberStat = 0;
  SetCurrentNumberStat(0);
  comboCombo = 0;
  ActualCurrentNumberStat = 0;
  CheckNeedStopGoldenRush();
}

void GamePlayModule::CheckComboBars() {
  // Bars do not refill during a rush, so its length is fixed when it starts.
  if (OnboardingState() < first_date_gates::kComboBarsFrom || InZenCombo) return;
  SetComboBars(ComboBars + 1);
  if (zenComboCounterBarControl) zenComboCounterBarControl->SetShootAnim(ComboBars);
  comboRatio = 1;
  if (ComboBars == kFullBars) {
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ComboGoldenRush();
    if (FirstDateModule* onboarding = Onboarding()) onboarding->ComboGoldRushSuccess();
    StopTask(goldenRushTask_);
    goldenRushTask_ = StartTask(GoldenRush());
  }
}

void GamePlayModule::SetGoldenRushImmediately() {
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ComboTnt();
  if (InZenCombo) return;
  // One bar short of full, so that CheckComboBars adds the last one and starts the rush by the
  // usual path.
  SetComboBars(kFullBars - 1);
  CheckComboBars();
}

engine::Task GamePlayModule::GoldenRush() {
  if (goldenRushControl) goldenRushControl->SetGoldenRush();
  comboRatio = 2;
  InZenCombo = true;
  SetCurWeaponMaterial(goldMaterial);
  if (curGoldenRushParticlesGo) curGoldenRushParticlesGo->SetActive(true);
  if (zenComboCounterBarControl) zenComboCounterBarControl->GoldenRushAnim(true);
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayGoldenRushTheme(true, true);
  // Eight bars at 1.5 seconds make 12 seconds. Afterwards the gold look and the double ratio stay
  // until CheckNeedStopGoldenRush runs.
  while (ComboBars > 0) {
    co_await engine::WaitForSeconds(1.5);
    SetComboBars(ComboBars - 1);
    SoundManager::Play("counterDecrease");
  }
  needStopGoldenRush = true;
}

void GamePlayModule::CheckNeedStopGoldenRush() {
  if (!needStopGoldenRush) return;
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayGoldenRushTheme(false, true);
  if (zenComboCounterBarControl) zenComboCounterBarControl->GoldenRushAnim(false);
  if (curGoldenRushParticlesGo) curGoldenRushParticlesGo->SetActive(false);
  CheckWeaponMaterial();
  InZenCombo = false;
  comboRatio = 1;
  if (FirstDateModule* onboarding = Onboarding()) onboarding->ComboGoldRushCongrats();
  needStopGoldenRush = false;
}

// Ends a rush at once, without waiting for a stick. The task goes first so it cannot drain more
// bars or raise the flag again.
void GamePlayModule::StopGoldenRush() {
  StopTask(goldenRushTask_);
  needStopGoldenRush = false;
  if (!InZenCombo) return;
  if (SoundController* sound = ServiceProvider::SoundController()) sound->PlayGoldenRushTheme(false, false);
  if (curGoldenRushParticlesGo) curGoldenRushParticlesGo->SetActive(false);
  if (zenComboCounterBarControl) zenComboCounterBarControl->GoldenRushAnim(false);
  InZenCombo = false;
}

}  // namespace thunk
