#pragma once
// A small scene around the player-data store: the registry, the game manager with its
// store and onboarding module, and the generator front, with the main preferences store on a
// file in a temporary folder that also holds the persistent data folder.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "WorldFixture.h"
#include "core/ClassProvider.h"
#include "core/GameManager.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "play/Generator.h"
#include "screens/FirstDateModule.h"

namespace test {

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
