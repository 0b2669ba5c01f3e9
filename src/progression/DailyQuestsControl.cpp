/*
 * Chooses the day's quests from a catalogue, turns reports of play into progress and mirrors the
 * day into the player record. SetQuests either restores the stored day through LoadQuests or draws
 * one through SelectDailyQuests; both end by rebuilding the id list and refreshing the cards. A
 * report enters through Step or StepWeapon, passes the id check, is applied by the quest's kind
 * and may reach FinishQuests. Progress lives in the catalogue entries themselves, which the day's
 * list points at, so the catalogue must not be replaced while that list is filled.
 */
#include "progression/DailyQuestsControl.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/JsonDateTime.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "progression/DailyQuestNotifyControl.h"
#include "progression/DailyQuestUIManager.h"
#include "services/AnalyticsManager.h"
#include "screens/FirstDateGates.h"

namespace thunk {
namespace {

// Quests complete from this onboarding state on.
constexpr int kQuestsFinishState = first_date_gates::kQuestsFinishFrom;

// The local wall clock as stored: its reading taken as if it were UTC.
engine::DateTime LocalWallClock() {
  // The stored reset time is built from this same reading, so SetQuests compares two wall clock
  // values and no time zone offset enters the difference.
  engine::DateTime now = engine::Clock::Main().LocalNow();
  now.kind = engine::DateTimeKind::Utc;
  return now;
}

}  // namespace

void DailyQuestsControl::Awake() {
  gameManager = ServiceProvider::GameManager();
  Init();
}

void DailyQuestsControl::Init() {
  // Loading replaces the entries that the day's pointers refer to, so the lists are emptied right
  // after it. SetQuests has to run afterwards to fill the day again.
  dailyQuestsData = DailyQuestsData::Load();
  currentDayQuests.clear();
  currentDailyQuestsIds.clear();
  climbQuestTemporyData.clear();
  comboQuestTemporyData.clear();
  targetQuestTemporyData.clear();
}

DailyQuestsControl::Kind DailyQuestsControl::KindOf(int id) {
  switch (id) {
    case 4:
    case 33: return Kind::Add;
    case 8:
    case 39:
    case 41:
    case 53:
    case 54: return Kind::Set;
    case 34:
    case 45: return Kind::Distinct;
    case 42: return Kind::Window;
    // An id not listed above counts one per report, whatever value came with it.
    default: return Kind::Count;
  }
}

DailyQuestsSaveData* DailyQuestsControl::Record() const {
  return gameManager && gameManager->pdCollector ? &gameManager->pdCollector->dailyQuestsSaveData : nullptr;
}

// --- Keep or draw --------------------------------------------------------------------------

void DailyQuestsControl::SetQuests() {
  DailyQuestsSaveData* record = Record();
  if (!record) {
    engine::Log::Error("[DailyQuestsControl] no player records: the quest day is not set");
    return;
  }
  const engine::DateTime now = LocalWallClock();
  // A reset time equal to now counts as passed, so the day is drawn again at exactly 06:00.
  if (record->updateDate.ToDateTime().ticks - now.ticks > 0) {
    LoadQuests();
    return;
  }
  SelectDailyQuests();
  // Hours 1 to 5 reset at 06:00 the same date; 0 and 6 to 23 at 06:00 of the next date.
  const int hour = now.Hour();
  // Drawn at 14:00 on the 3rd, the day lasts until 06:00 on the 4th; drawn at 03:00 on the 4th, it
  // also ends at 06:00 on the 4th.
  engine::DateTime reset = now.Date().AddSeconds(6 * 3600.0);
  if (hour == 0 || hour >= 6) reset = reset.AddDays(1);
  record->updateDate = JsonDateTime(reset);
  SaveQuests(false);
}

void DailyQuestsControl::SetNewQuests() {
  // A reset time in the year 2000 is behind the clock, which sends SetQuests down its drawing
  // branch.
  if (DailyQuestsSaveData* record = Record()) record->updateDate = JsonDateTime::FromFileTime(JsonDateTime::Year2000FileTime);
  SetQuests();
}

void DailyQuestsControl::ResetCurrentDailyQuests() {
  // Progress is cleared through the pointers, so this has to come before the list is emptied. The
  // id list stays as it was until UpdateCurrentDailyQuestsIds runs.
  for (DailyQuest* quest : currentDayQuests) quest->ResetProgress();
  currentDayQuests.clear();
  climbQuestTemporyData.clear();
  comboQuestTemporyData.clear();
  targetQuestTemporyData.clear();
  if (DailyQuestsSaveData* record = Record()) record->totalRewardReceived = false;
}

bool DailyQuestsControl::CanUseModeQuest(GameMode mode) const {
  if (mode == GameMode::Meditation || mode == GameMode::None) return true;
  if (!gameManager || !gameManager->pdCollector) return false;
  const PlayerDataU11& u11 = gameManager->pdCollector->playerDataU11;
  switch (mode) {
    case GameMode::Endless: return u11.arcadeLevelUnlocked;
    case GameMode::Trees: return u11.climbLevelUnlocked;
    case GameMode::Target: return u11.targetLevelUnlocked;
    case GameMode::Race: return u11.raceLevelUnlocked;
    case GameMode::Boom: return u11.boomLevelUnlocked;
    case GameMode::Fight: return gameManager->pdCollector->playerDataU4.fightLevelUnlocked;
    default: return false;  // EndlessMultiPlayer never
  }
}

DailyQuest* DailyQuestsControl::PickNew() {
  // Uniform over the usable entries not in the day: one draw, no retry loop.
  int candidates = 0;
  for (DailyQuest& quest : dailyQuestsData.list)
    candidates += CanUseModeQuest(quest.mode) &&
                  std::find(currentDayQuests.begin(), currentDayQuests.end(), &quest) == currentDayQuests.end();
  if (candidates == 0) return nullptr;
  // The second pass must apply the same filter as the count above, or the index would land on the
  // wrong entry. With 5 candidates and a pick of 2, two usable entries are passed over and the
  // third is returned.
  int pick = random.Range(0, candidates);
  for (DailyQuest& quest : dailyQuestsData.list) {
    if (!CanUseModeQuest(quest.mode) ||
        std::find(currentDayQuests.begin(), currentDayQuests.end(), &quest) != currentDayQuests.end())
      continue;
    if (pick-- == 0) return &quest;
  }
  return nullptr;
}

void DailyQuestsControl::SelectDailyQuests() {
  ++drawCount_;
  ResetCurrentDailyQuests();
  const int wanted = dailyQuestsData.DailyQuestsCount();
  while (static_cast<int>(currentDayQuests.size()) < wanted) {
    DailyQuest* quest = PickNew();
    if (!quest) {
      engine::Log::Warning("[DailyQuestsControl] only " + std::to_string(currentDayQuests.size()) + " of " +
                           std::to_string(wanted) + " quests can be drawn today");
      break;
    }
    // An entry may still hold progress from earlier in the run, for example if it was rerolled
    // away, so it is cleared on entering the day.
    quest->ResetProgress();
    currentDayQuests.push_back(quest);
  }
  // The skipped marks are reset before the id update below, because that update also refreshes the
  // cards.
  if (dailyQuestUIManager) dailyQuestUIManager->ResetCardsSkippedData();
  UpdateCurrentDailyQuestsIds();
}

void DailyQuestsControl::LoadQuests() {
  currentDayQuests.clear();
  if (const DailyQuestsSaveData* record = Record()) {
    for (const CurrentDayQuestSavedData& saved : record->currentDayQuests) {
      auto it = std::find_if(dailyQuestsData.list.begin(), dailyQuestsData.list.end(),
                             [&](const DailyQuest& q) { return q.id == saved.id; });
      if (it == dailyQuestsData.list.end()) {
        engine::Log::Warning("[DailyQuestsControl] stored quest " + std::to_string(saved.id) +
                             " is not in the catalogue; left out of the day");
        continue;
      }
      // If a stored id occurs twice, the first occurrence wins and the later one does not
      // overwrite its progress.
      if (std::find(currentDayQuests.begin(), currentDayQuests.end(), &*it) != currentDayQuests.end()) continue;
      it->progress = saved.progress;
      it->rewarded = saved.rewarded;
      it->completed = saved.completed;
      currentDayQuests.push_back(&*it);
    }
  }
  UpdateCurrentDailyQuestsIds();
}

void DailyQuestsControl::UpdateCurrentDailyQuestsIds() {
  currentDailyQuestsIds.clear();
  for (const DailyQuest* quest : currentDayQuests) currentDailyQuestsIds.push_back(quest->id);
  // CheckQuest reads the id list, not the day's list, so this method must follow a change of the
  // day or reports would be matched against old ids.
  if (dailyQuestUIManager) dailyQuestUIManager->UpdateCards();
}

void DailyQuestsControl::SaveQuests(bool saveNow) {
  DailyQuestsSaveData* record = Record();
  if (!record) return;
  // The stored list is rebuilt from memory, so a quest that LoadQuests left out disappears from
  // the record here.
  record->currentDayQuests.clear();
  for (const DailyQuest* quest : currentDayQuests)
    record->currentDayQuests.emplace_back(quest->id, quest->progress, quest->completed, quest->rewarded);
  if (saveNow && gameManager->pdCollector) gameManager->pdCollector->SavePlayerData();
}

// --- Reroll and completion -----------------------------------------------------------------

bool DailyQuestsControl::CanSkipQuest(int card) const {
  if (card < 0 || card >= static_cast<int>(currentDayQuests.size())) return false;
  // This is the same condition PickNew uses; SkipQuest relies on the two agreeing.
  for (const DailyQuest& quest : dailyQuestsData.list)
    if (CanUseModeQuest(quest.mode) &&
        std::find(currentDayQuests.begin(), currentDayQuests.end(), &quest) == currentDayQuests.end())
      return true;
  return false;
}

bool DailyQuestsControl::SkipQuest(int card) {
  if (!CanSkipQuest(card)) {
    engine::Log::Warning("[DailyQuestsControl] card " + std::to_string(card) + " has no quest to replace it");
    return false;
  }
  // Reported before the replacement, while the card still points at the outgoing quest.
  TrackQuest(currentDayQuests[static_cast<size_t>(card)]->id, "reroll");
  // Cannot be null here, since CanSkipQuest has just found a candidate. The outgoing quest is
  // still in the day, so it cannot be drawn as its own replacement.
  DailyQuest* quest = PickNew();
  quest->ResetProgress();
  currentDayQuests[static_cast<size_t>(card)] = quest;
  UpdateCurrentDailyQuestsIds();
  return true;
}

void DailyQuestsControl::FinishQuests(DailyQuest& quest) {
  // Before the required onboarding state the quest stays uncompleted but keeps its progress, so a
  // later report can still complete it. The completed test keeps the notification and the
  // analytics event to one per completion.
  if (quest.completed || !gameManager || gameManager->FirstDateState() < kQuestsFinishState) return;
  // Set before SaveQuests so that the copy in the record carries the completed mark.
  quest.completed = true;
  SaveQuests(false);
  if (dailyQuestNotifyControl) dailyQuestNotifyControl->ShowDailyQuestNotify(QuestText(quest));
  TrackQuest(quest.id, "complete");
}

void DailyQuestsControl::TrackQuest(int id, const char* result) const {
  if (AnalyticsManager* attribution = AnalyticsManager::Instance()) attribution->TrackQuestAttribution(id, result);
}

std::string DailyQuestsControl::QuestText(const DailyQuest& quest) {
  std::string text = LocalizationManager::GetTextByKey(quest.description);
  const std::string count = std::to_string(quest.count);
  // The search resumes behind the inserted number, so inserted text is not scanned again.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + count.size()))
    text.replace(at, 3, count);
  return text;
}

bool DailyQuestsControl::CheckQuest(int id) const {
  for (int drawn : currentDailyQuestsIds)
    if (drawn == id) return true;
  return false;
}

DailyQuest DailyQuestsControl::GetQuestById(int id) const {
  for (const DailyQuest& quest : dailyQuestsData.list)
    if (quest.id == id) return quest;
  return {};
}

void DailyQuestsControl::DisableSkipAds() {
  if (dailyQuestUIManager) dailyQuestUIManager->disableAdsForSkip = true;
}

// --- Reports -------------------------------------------------------------------------------

DailyQuest* DailyQuestsControl::DayQuest(int id) const {
  for (DailyQuest* quest : currentDayQuests)
    if (quest->id == id) return quest;
  return nullptr;
}

void DailyQuestsControl::Step(int id, int value) {
  if (!CheckQuest(id)) return;
  switch (KindOf(id)) {
    case Kind::Count: IncreaseQuest(id, 1); break;
    case Kind::Add: IncreaseQuest(id, value); break;
    case Kind::Set: IncreaseComboQuest(id, value); break;
    case Kind::Window: ClimbThrowUpWindow(value); break;
    case Kind::Distinct: break;  // reported with a name
  }
}

void DailyQuestsControl::IncreaseQuest(int id, int amount) {
  DailyQuest* quest = DayQuest(id);
  if (!quest) return;
  // Progress may pass the target: with a count of 100, 90 plus a report of 25 gives 115. Reports
  // after completion still add up, and FinishQuests ignores them.
  quest->progress += amount;
  if (quest->progress >= quest->count) FinishQuests(*quest);
}

void DailyQuestsControl::IncreaseComboQuest(int id, int value) {
  DailyQuest* quest = DayQuest(id);
  if (!quest || quest->completed) return;
  // The report replaces the progress, so it can also fall. With a count of 5, reports of 3 and
  // then 1 leave 1, and a single report of 5 completes the quest. After completion the value is
  // frozen.
  quest->progress = value;
  if (value >= quest->count) FinishQuests(*quest);
}

void DailyQuestsControl::ClimbThrowUpWindow(int value) {
  DailyQuest* quest = DayQuest(42);
  if (!quest || quest->completed) return;
  climbQuestTemporyData.push_back(value);
  // The quest's count is both the window length and the sum to reach. With a count of 3, reports
  // 1, 0, 1 sum to 2; another 1 pushes out the oldest and leaves 0, 1, 1, still 2; one more gives
  // 1, 1, 1 and completes it.
  if (static_cast<int>(climbQuestTemporyData.size()) > quest->count) climbQuestTemporyData.erase(climbQuestTemporyData.begin());
  int sum = 0;
  for (int v : climbQuestTemporyData) sum += v;
  quest->progress = sum;
  if (sum >= quest->count) FinishQuests(*quest);
}

void DailyQuestsControl::StepWeapon(int id, const std::string& name) {
  if (!CheckQuest(id) || KindOf(id) != Kind::Distinct) return;
  DailyQuest* quest = DayQuest(id);
  if (!quest || quest->completed) return;
  // Quests 34 and 45 keep separate name lists, so a name used for one still counts for the other.
  std::vector<std::string>& names = id == 34 ? comboQuestTemporyData : targetQuestTemporyData;
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(name);
    ++quest->progress;
  }
  // Checked even when the name was already known, so a quest held back by the onboarding state can
  // complete on a repeated name.
  if (quest->progress >= quest->count) FinishQuests(*quest);
}

}  // namespace thunk
