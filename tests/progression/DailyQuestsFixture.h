#pragma once
// The main scene with the real daily quests on a returning player: a stored quest day, small
// test catalogues, the window's parts and the rewarded-video double.
#include <initializer_list>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "core/hub/SplashScreenController.h"
#include "core/records/JsonDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "progression/DailyQuestDragControl.h"
#include "progression/DailyQuestUIManager.h"
#include "progression/DailyQuestsControl.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {

struct StoredQuest {
  int id = 0;
  int progress = 0;
  bool completed = false;
  bool rewarded = false;
};

class DailyQuestsTest : public GameSceneTest {
 protected:
  DailyQuestsTest()
      : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()),
        analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()) {
    thunk::scene::ComponentSubstitutes::Use<thunk::DailyQuestsControl, thunk::DailyQuestsControl>();
  }

  // File time of a local wall-clock date stored as the quests store it.
  static long long WallClock(int y, int mo, int d, int h, int mi = 0) {
    return thunk::JsonDateTime(engine::DateTime::FromParts(y, mo, d, h, mi, 0)).value;
  }
  // The test clock's next reset (2026-03-03 06:00): the stored day is still running.
  static long long ResetAhead() { return WallClock(2026, 3, 3, 6); }

  // A stored quest day on cards in this order.
  void StoreDay(std::initializer_list<StoredQuest> quests, long long updateDate = ResetAhead(),
                std::vector<bool> skipped = {}, bool totalRewardReceived = false) {
    engine::Json list = engine::Json::array(), cards = engine::Json::array();
    for (const StoredQuest& q : quests)
      list.push_back({{"id", q.id}, {"progress", q.progress}, {"completed", q.completed}, {"rewarded", q.rewarded}});
    for (bool s : skipped) cards.push_back({{"skipped", s}});
    StoreRecord("dailyQuestsSaveData", {{"updateDate", {{"value", updateDate}}},
                                        {"currentDayQuests", list},
                                        {"currentDayCards", cards},
                                        {"totalRewardReceived", totalRewardReceived}});
  }

  // A returning player (state 38, every mode open unless told) with the stored day, booted.
  void BootPlayer(int coins = 100, bool modesOpen = true) {
    StoreRecord("save1", {{"coins", coins}, {"swipeTutor", true}, {"gameVisit", 3}});
    StoreRecord("save7", {{"policyAgree", true}});
    engine::Json u11 = {{"firstDateState", thunk::GameManager::kFinishedState}};
    if (modesOpen)
      for (const char* mode : {"arcadeLevelUnlocked", "climbLevelUnlocked", "targetLevelUnlocked", "raceLevelUnlocked",
                               "boomLevelUnlocked"})
        u11[mode] = true;
    StoreRecord("save12", u11);
    if (modesOpen) StoreRecord("save5", {{"fightLevelUnlocked", true}, {"dailyPrizeLastDay", DailyPrizeTakenNow()["dailyPrizeLastDay"]}});
    else StoreRecord("save5", DailyPrizeTakenNow());
    Boot(5);
    // The splash sets up the day at the end of start-up.
    for (int i = 0; i < 900 && !thunk::ServiceProvider::SplashScreenController()->Completed(); ++i) Frames(1);
    if (modesOpen) {
      thunk::PlayerDataU11& u11 = Manager().pdCollector->playerDataU11;
      u11.arcadeLevelUnlocked = u11.climbLevelUnlocked = u11.targetLevelUnlocked = u11.raceLevelUnlocked =
          u11.boomLevelUnlocked = true;
      Manager().pdCollector->playerDataU4.fightLevelUnlocked = true;
    }
  }

  thunk::DailyQuestsControl& Quests() { return *thunk::DailyQuestsControl::Instance(); }
  thunk::DailyQuestUIManager& Window() { return *Quests().dailyQuestUIManager; }
  thunk::DailyQuestsSaveData& Record() { return Manager().pdCollector->dailyQuestsSaveData; }

  // Replaces the catalogue by entries of these ids and modes (count and reward given).
  struct Entry {
    int id;
    thunk::GameMode mode = thunk::GameMode::Meditation;
    int count = 5;
    int reward = 100;
  };
  void UseCatalogue(std::initializer_list<Entry> entries, int perDay = 3) {
    engine::Json list = engine::Json::array();
    const char* names[] = {"Endless", "Meditation", "Trees", "Target", "EndlessMultiPlayer", "Race", "Fight", "Boom", "None"};
    for (const Entry& e : entries)
      list.push_back({{"id", e.id}, {"description", "dq_" + std::to_string(e.id)}, {"count", e.count},
                      {"reward", e.reward}, {"mode", names[static_cast<int>(e.mode)]}});
    Quests().currentDayQuests.clear();
    Quests().dailyQuestsData = thunk::DailyQuestsData::FromJson({{"dailyQuestsCount", perDay}, {"list", list}});
    Quests().UpdateCurrentDailyQuestsIds();
  }
  // Puts these catalogue ids on the cards, fresh, and refreshes.
  void Day(std::initializer_list<int> ids) {
    Quests().currentDayQuests.clear();
    for (int id : ids)
      for (thunk::DailyQuest& q : Quests().dailyQuestsData.list)
        if (q.id == id) {
          q.ResetProgress();
          Quests().currentDayQuests.push_back(&q);
        }
    Quests().UpdateCurrentDailyQuestsIds();
  }
  thunk::DailyQuest& Quest(int card) { return *Quests().CurrentDayQuests().at(static_cast<size_t>(card)); }
  std::vector<int> DayIds() const { return thunk::DailyQuestsControl::Instance()->currentDailyQuestsIds; }

  // Opens the window and lets it slide in.
  void OpenWindow() {
    Manager().guiManager->ButtonShowDailyQuests();
    Frames(40);
  }
  engine::GameObject* Panel() { return Manager().guiManager->dailyQuestsPopUp.Get(); }

  thunk::platform::RecordingAdsDevice& ads;
  thunk::platform::RecordingAnalyticsDevice& analytics;
};

}  // namespace test
