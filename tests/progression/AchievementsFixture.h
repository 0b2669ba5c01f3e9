#pragma once
// The main scene with the real achievement counters, screen and shop on a returning player
// (every mode open), the rewarded-video and browser doubles, and helpers that land a weapon
// through the landing event and arrange the counters.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "GameSceneFixture.h"
#include "core/EventManager.h"
#include "core/records/PlayerDataU11.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU7.h"
#include "engine/object/GameObject.h"
#include "platform/RecordingAdsDevice.h"
#include "platform/RecordingBrowserDevice.h"
#include "play/GamePlayModule.h"
#include "progression/AchivmentsControl.h"
#include "progression/AchivmentsManager.h"
#include "progression/ShopManager.h"
#include "scene/ComponentSubstitutes.h"
#include "screens/GuiManager.h"

namespace test {

class AchievementsTest : public GameSceneTest {
 protected:
  AchievementsTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {
    using thunk::scene::ComponentSubstitutes;
    ComponentSubstitutes::Use<thunk::AchivmentsControl, thunk::AchivmentsControl>();
    ComponentSubstitutes::Use<thunk::AchivmentsManager, thunk::AchivmentsManager>();
    ComponentSubstitutes::Use<thunk::ShopManager, thunk::ShopManager>();
    auto device = std::make_unique<thunk::platform::RecordingBrowserDevice>();
    browser = device.get();
    Platform().Set(std::move(device));
  }

  // A returning player past the onboarding (state given) with every mode open and these
  // fields added to its main record; booted and put into play.
  void BootPlayer(int state = thunk::GameManager::kFinishedState, const engine::Json& save1 = engine::Json::object()) {
    engine::Json main = {{"coins", 100}, {"swipeTutor", true}, {"gameVisit", 3}};
    for (const auto& [key, value] : save1.items()) main[key] = value;
    StoreRecord("save1", main);
    StoreRecord("save7", {{"policyAgree", true}});
    engine::Json u11 = {{"firstDateState", state}};
    for (const char* mode : {"arcadeLevelUnlocked", "climbLevelUnlocked", "targetLevelUnlocked", "raceLevelUnlocked",
                             "boomLevelUnlocked"})
      u11[mode] = true;
    StoreRecord("save12", u11);
    StoreRecord("save5", {{"fightLevelUnlocked", true}, {"dailyPrizeLastDay", DailyPrizeTakenNow()["dailyPrizeLastDay"]}});
    Boot(5);
    Manager().IsInternetAvaliable = true;
  }

  thunk::AchivmentsControl& Control() { return *thunk::AchivmentsControl::Instance(); }
  thunk::AchivmentsManager& Screen() { return *thunk::ServiceProvider::AchivmentsManager(); }
  thunk::GuiManager& Gui() { return *Manager().guiManager; }
  thunk::PlayerData& Data() { return Manager().Data(); }
  thunk::AchivmentState State(int index) { return *Screen().State(index); }
  int Target(int index) { return *Screen().Target(index); }
  const thunk::Achivment& Item(int index) { return Screen().Items().Item(index); }
  bool Queued(int index) {
    const auto& q = Screen().Queue();
    return Screen().ShownReward() == index || std::find(q.begin(), q.end(), index) != q.end();
  }
  // The saved state of an achievement in the stored main record, or -1.
  int StoredState(int index) {
    const engine::Json list = StoredRecord("save1").value("achivmentStates", engine::Json::array());
    return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get<int>() : -1;
  }

  void Mode(thunk::GameMode mode) {
    if (Manager().GetGeneratorMode() == mode) return;
    Manager().SetNewMode(mode);
    Frames(3);
  }
  // One landing through the landing event; arrange runs before the next frame's check.
  void Land(const std::function<void()>& arrange = {}) {
    thunk::EventManager::KnifeThrusted({0, 1, 0}, false);
    if (arrange) arrange();
    Frames(2);
  }
  // Lets the reward pop-up's animation run: its opening, or its closing and what follows.
  void Animate(int frames = 40) { Frames(frames); }

  thunk::platform::RecordingAdsDevice& ads;
  thunk::platform::RecordingBrowserDevice* browser = nullptr;
};

}  // namespace test
