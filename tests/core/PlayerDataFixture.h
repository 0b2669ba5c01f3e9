#pragma once
// A small scene around the player-data store: the registry, the game manager with its
// store and onboarding module, and the generator front, with the main preferences store on a
// file in a temporary folder that also holds the persistent data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "WorldFixture.h"
#include "core/hub/ClassProvider.h"
#include "core/hub/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/object/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "play/Generator.h"
#include "screens/FirstDateModule.h"

namespace test {

// Leaves a mark in every record (a whole number; the flags keep its parity), so a record that
// went missing or came back from another save shows.
inline void Change(thunk::PlayerDataCollectorModule& s, int mark) {
  const bool even = mark % 2 == 0;
  s.playerData.coins = 1000 + mark;
  s.playerData.allWeapons = {mark, 3};
  s.playerData.lastGachaSpinDate = engine::DateTime::FromParts(2025, 5, 1, 10, 0, mark % 60);
  s.playerData.prevPosEndless = std::nullopt;
  s.playerDataU1.sound = even;
  s.playerDataU1.weaponsPack13 = true;
  s.playerDataU2.raceLives = mark;
  s.playerDataU2.activePoolRaceName = {"p" + std::to_string(mark)};
  s.playerDataU3.allowUpload = even;
  s.playerDataU4.fightLevel = mark;
  s.playerDataU5.subscriptionWeapons = {mark};
  s.playerDataU6.policyAgree = even;
  s.playerDataU7.maxBoomLevel = mark;
  s.playerDataU8.premiumWeapons = {mark, mark};
  s.playerDataU9.allThrows = 50 * mark;
  s.playerDataU10.weaponsPack16 = even;
  s.playerDataU11.cloudSaveTime = 133'000'000'000'000'000 + mark;
  s.playerDataU11.firstDateState = 38;
  s.dailyQuestsSaveData.currentDayQuests = {{mark, 1, false, false}};
  s.playerComplexity.arcadeComplexitySticks = static_cast<float>(mark);
}

class PlayerDataTest : public WorldTest {
 protected:
  PlayerDataTest() {
    engine::Paths::SetHome(dir.Path());
    OpenProfile();
    world.BeginBuild();
    provider = world.CreateGameObject("ClassProvider")->AddComponent<thunk::ClassProvider>();
    gameManager = world.CreateGameObject("GameManager")->AddComponent<thunk::GameManager>();
    provider->gameManager = gameManager;
    provider->generator = world.CreateGameObject("Generator")->AddComponent<thunk::Generator>();
    NewRun();
    world.EndBuild();
    gameManager->WireRecordsHooks();
  }
  ~PlayerDataTest() override { engine::Paths::Reset(); }

  std::string ProfilePath() const { return dir.File("prefs.sqlite"); }
  void OpenProfile() { EXPECT_TRUE(engine::Preferences::Main().Open(ProfilePath())); }

  // A fresh store and onboarding module, as a new start of the game has them (not loaded).
  void NewRun() {
    store = world.CreateGameObject("PlayerDataCollectorModule")->AddComponent<thunk::PlayerDataCollectorModule>();
    firstDate = world.CreateGameObject("FirstDateModule")->AddComponent<thunk::FirstDateModule>();
    gameManager->pdCollector = store;
    gameManager->firstDateModule = firstDate;
  }
  // Closes the profile without saving, reopens it and starts a new run that loads it.
  void Restart() {
    engine::Preferences::Main().Close();
    OpenProfile();
    NewRun();
    gameManager->WireRecordsHooks();
    store->LoadPlayerData();
  }
  // What the file holds for key, read by a second store (committed values only).
  std::string Committed(const std::string& key) const {
    engine::Preferences reader;
    EXPECT_TRUE(reader.Open(ProfilePath()));
    return reader.GetString(key);
  }

  TempDir dir;
  thunk::ClassProvider* provider = nullptr;
  thunk::GameManager* gameManager = nullptr;
  thunk::PlayerDataCollectorModule* store = nullptr;
  thunk::FirstDateModule* firstDate = nullptr;
};

}  // namespace test
