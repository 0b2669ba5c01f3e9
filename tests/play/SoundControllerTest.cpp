/*
 * Checks which sounds the controller starts for weapons, themes and ambience, by firing game
 * events in the booted scene and reading the keys from a null audio device. One-shots are compared
 * as ordered lists of keys, while loops are counted among the sources still in use. Reading the
 * one-shots also runs frames and clears the records, so each check starts from a quiet device. A
 * last test needs no scene and checks the controller's keys against the sound table.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "GameSceneFixture.h"
#include "SoundFixture.h"
#include "core/EventManager.h"
#include "play/SoundController.h"
#include "core/SoundList.h"
#include "core/SoundManager.h"
#include "core/records/PlayerDataU1.h"
#include "engine/physics/BoxCollider.h"
#include "play/GamePlayModule.h"

namespace {

using thunk::EventManager;
using thunk::SoundController;
using thunk::SoundManager;
using thunk::WeaponsSound;
using Keys = std::vector<std::string>;

class SoundControllerTest : public test::GameSceneTest {
 protected:
  void SetUp() override {
    // The audio system has to exist before the scene boots, or the sounds of the boot would have
    // nowhere to go.
    audio = world.AddSystem<engine::AudioSystem>();
    StoreReturningPlayer();
    // Reactions play their own sounds on a loss; these tests hear the weapon families only.
    StoreRecord("save2", {{"smile", false}});
    Boot(2);
    // Drops the sounds of the boot itself, so the first check in a test hears only what it caused.
    Played();
  }
  SoundController& Controller() { return *thunk::ServiceProvider::SoundController(); }
  // What played since the last call; then time for it to end (the reserved source holds a
  // few one-shots at once).
  Keys Played() {
    // Taken before the wait: a sound that starts during the 75 frames is cleared with the records
    // and never reported.
    Keys keys = test::TakePlayedKeys(*audio->Null());
    Frames(75);
    audio->Null()->ClearRecords();
    return keys;
  }

  // Takes the weapon number counted from 1, as the sound families do, while the event carries the
  // index from 0: number 40 fires index 39.
  void ChangeWeapon(int number) { EventManager::onChangeWeapon.Fire(number - 1, thunk::CoinsRatio::x1, thunk::Weight::L); }
  Keys Swipe() {
    float force = 1;
    EventManager::onKnifeSwiped.Fire(force);
    return Played();
  }
  Keys Stick() {
    EventManager::onKnifeThrusted.Fire(engine::Vector3{}, true);
    // A Meditation stick's point would be paid (with the coin sound) at the next weapon
    // change; these cases hear only the weapon.
    Controller().gameManager->gamePlayModule->StopSetPoints();
    return Played();
  }
  // Without a collider this is a loss that touched nothing in particular, which gives the plain
  // fail sound.
  Keys Fail(engine::Collider* col = nullptr) {
    EventManager::onGameOver.Fire(col);
    return Played();
  }
  // Links of the loops that still play, by key.
  int Playing(const std::string& key) {
    // Returns a count rather than a yes or no, so a loop started twice shows up as 2.
    int n = 0;
    for (const auto& e : thunk::SoundManager::SourceList()) {
      // Entries that are ready for reuse or hold no source are not playing, and the second kind
      // has no clip to ask.
      if (e->IsReady() || !e->audioSource) continue;
      n += test::KeyOfClip(e->audioSource->Clip()->Name()) == key;
    }
    return n;
  }

  engine::AudioSystem* audio = nullptr;
};

// One weapon number, counted from 1, with the keys it should play for each action in the order
// they start.
struct FamilyRow {
  int weapon;
  Keys swipe, stick, fail;
};

TEST_F(SoundControllerTest, WeaponFamiliesPickTheirKeys) {
  const FamilyRow rows[] = {
      {1, {"lightUp"}, {"lightHit"}, {"lightFail"}},
      {3, {"midUp"}, {"midHit"}, {"midFail"}},
      {11, {"axeUp"}, {"axeHit"}, {"axeFail"}},
      {60, {"lightUp"}, {"utilityHit"}, {"utilityFail"}},    // Utility borrows the light swipe
      {102, {"heavyUp", "destinyIdle"}, {"destinyHit"}, {"heavyFail"}},  // Destiny, and its part's hum
      {98, {"midUp"}, {"glassHit"}, {"glassFail"}},          // Glass
      {114, {"suriRot", "suriUp"}, {"lightHit"}, {"lightFail"}},  // the throwing star
      {126, {"qgUp"}, {"qgHit"}, {"midFail"}},
      {125, {"lightUp"}, {"lightHit"}, {"lightFail"}},        // unlisted numbers are Light
  };
  for (const FamilyRow& row : rows) {
    ChangeWeapon(row.weapon);
    EXPECT_EQ(Swipe(), row.swipe) << row.weapon;
    // The loss comes before the stick on purpose: a stick is still heard after a loss, but a swipe
    // is not, so the swipe must go first.
    EXPECT_EQ(Fail(), row.fail) << row.weapon;
    EXPECT_EQ(Stick(), row.stick) << row.weapon;
    // Puts the state back into play after the loss; otherwise the next row's swipe would be
    // silent.
    thunk::ServiceProvider::GameManager()->SetGameState(thunk::GameState::GamePlay);
  }
}

// Every variant of a key is loaded (its first play reads no file).
bool Loaded(std::string_view key) {
  const thunk::Clip* clip = SoundManager::List().GetClip(thunk::SoundList::Hash(key));
  // An empty variant list must count as not loaded, since the loop below would pass over it and
  // report success.
  if (!clip || clip->loaded.empty()) return false;
  for (const auto& variant : clip->loaded)
    if (!variant) return false;
  return true;
}

TEST_F(SoundControllerTest, TakingAWeaponLoadsItsFamilysSoundsBeforeTheyPlay) {
  for (const char* reaction : {"smileGood", "smileBad", "smileVeryBad"}) EXPECT_TRUE(Loaded(reaction)) << reaction;
  EXPECT_TRUE(Loaded("lightHit")) << "the family of the weapon at start";
  // Shows that loading follows the weapon taken; loading the whole table at start would fail here.
  EXPECT_FALSE(Loaded("akHit"));
  ChangeWeapon(62);  // Ak
  for (const char* key : {"akUp", "akHit", "akFail", "akFailGrass"}) EXPECT_TRUE(Loaded(key)) << key;
  ChangeWeapon(40);  // Frozen: its after-hit layer too
  for (const char* key : {"frozenUp", "frozenHit", "frozenAfterHit", "frozenFail"}) EXPECT_TRUE(Loaded(key)) << key;
  EXPECT_FALSE(Loaded("katanaHit"));
}

TEST_F(SoundControllerTest, GrassFailsFollowTheFamilyIncludingBorrowedKeys) {
  engine::GameObject* grass = world.CreateGameObject("Grass");
  auto* collider = grass->AddComponent<engine::BoxCollider>();
  // The controller tells grass by this list, so the new collider joins it before any loss is
  // fired.
  Controller().grassColliders.push_back(collider);
  // Weapon 40 has no grass sound of its own and keeps its plain fail. Weapon 98 borrows the mid
  // family's grass sound, just as it borrows that family's swipe.
  const std::pair<int, const char*> rows[] = {{41, "dfFailGrass"}, {40, "frozenFail"}, {98, "midFailGrass"},
                                              {108, "lightFailGrass"}, {1, "lightFailGrass"}};
  for (auto [weapon, key] : rows) {
    ChangeWeapon(weapon);
    EXPECT_EQ(Fail(collider), Keys{key}) << weapon;
  }
  // This collider is not in the grass list, so weapon 1, left over from the last row, falls back
  // to its plain fail.
  engine::GameObject* stone = world.CreateGameObject("Stone");
  EXPECT_EQ(Fail(stone->AddComponent<engine::BoxCollider>()), Keys{"lightFail"});
}

TEST_F(SoundControllerTest, SwipeIsSilentAfterALossWhileAStickIsNot) {
  // Sets the state alone, without firing a loss, so no fail sound mixes into the checks.
  thunk::ServiceProvider::GameManager()->SetGameState(thunk::GameState::GameOver);
  EXPECT_TRUE(Swipe().empty());
  EXPECT_EQ(Stick(), Keys{"lightHit"});
  int points = 3;
  EventManager::onKnifeTarget.Fire(points);
  EXPECT_EQ(Played(), Keys{"lightHit"});
}

TEST_F(SoundControllerTest, AfterHitLayersComeFirstAndGoldenRushAddsItsOwn) {
  ChangeWeapon(40);  // Frozen
  int afterHits = 0;
  for (int i = 0; i < 60; ++i) {
    // Sticks in a row fill the Meditation bars; keep them empty so no golden rush begins.
    Controller().gameManager->gamePlayModule->ComboBars = 0;
    const Keys keys = Stick();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), "frozenHit");
    // The extra layer is not played on each stick. When it comes it is started before the hit, so
    // the hit is the last key either way.
    if (keys.size() == 2 && keys.front() == "frozenAfterHit") ++afterHits;
  }
  // With the next line this accepts 4 to 29 layers in 60 sticks: wide enough for chance, yet it
  // fails if the layer never plays or plays each time.
  EXPECT_GT(afterHits, 3);
  EXPECT_LT(afterHits, 30);
  // A weapon change ends a rush, so the rush starts on the new weapon.
  ChangeWeapon(1);
  // Sets the flag directly instead of filling the bars. The rush key then follows the weapon's own
  // key, the reverse of the after-hit order.
  Controller().gameManager->gamePlayModule->InZenCombo = true;
  EXPECT_EQ(Swipe(), (Keys{"lightUp", "goldenRushUp"}));
  EXPECT_EQ(Stick(), (Keys{"lightHit", "goldenRushHit"}));
  // A family value outside the table plays nothing of its own.
  Controller().PlayKnifeFailSound(static_cast<WeaponsSound>(35), false);
  // Value 35 is one past the last family, 34, so the lookup has to cope with a value that has no
  // row.
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundControllerTest, MainThemePlaysFromStartAndThemesTakeTurns) {
  EXPECT_EQ(Playing("mainTheme"), 1);
  // Starting a theme takes the main theme's place; stopping it below brings the main theme back.
  Controller().PlayFightTheme(true, false);
  EXPECT_EQ(Playing("mainTheme"), 0);
  EXPECT_EQ(Playing("fightModeTheme"), 1);
  Controller().PlayFightTheme(true, false);  // a second start replaces the loop
  // Two links here would mean that the first loop was left running with nothing to stop it.
  EXPECT_EQ(Playing("fightModeTheme"), 1);
  Controller().PlayFightTheme(false, false);
  EXPECT_EQ(Playing("fightModeTheme"), 0);
  EXPECT_EQ(Playing("mainTheme"), 1);
}

TEST_F(SoundControllerTest, GoldenRushGivesBackTheGuitarThemeWhenItWasWanted) {
  // The guitar theme is started first, so the rush interrupts it and has something to return to.
  // When the rush ends, the guitar comes back and the main theme stays off.
  Controller().PlayGuitarTheme(true, false, true);
  Controller().PlayGoldenRushTheme(true, false);
  EXPECT_EQ(Playing("guitarTheme"), 0);
  EXPECT_EQ(Playing("goldenRushTheme"), 1);
  Controller().PlayGoldenRushTheme(false, false);
  EXPECT_EQ(Playing("goldenRushTheme"), 0);
  EXPECT_EQ(Playing("guitarTheme"), 1);
  EXPECT_EQ(Playing("mainTheme"), 0);
}

TEST_F(SoundControllerTest, MusicOffStopsEveryThemeAndKeepsFightFromStarting) {
  Controller().PlayGoldenRushTheme(true, false);
  Controller().gameManager->DataU1().music = false;
  // The setting and the running music are separate: writing the flag changes what may start, and
  // this call stops or restarts what plays.
  Controller().SwapGameMusic(false);
  // Counts cannot be negative, so a sum of 0 means neither theme plays.
  EXPECT_EQ(Playing("goldenRushTheme") + Playing("mainTheme"), 0);
  Controller().PlayFightTheme(true, false);
  EXPECT_EQ(Playing("fightModeTheme") + Playing("mainTheme"), 0);
  Controller().gameManager->DataU1().music = true;
  Controller().SwapGameMusic(true);
  EXPECT_EQ(Playing("mainTheme"), 1);
}

TEST_F(SoundControllerTest, AmbienceFollowsTheModeAndTheSoundSetting) {
  using thunk::GameMode;
  // Modes that share a key stand next to each other. Race after Meditation would count 2 if the
  // switch left the old loop running.
  const std::pair<GameMode, const char*> rows[] = {
      {GameMode::Meditation, "ambienceZen"}, {GameMode::Race, "ambienceZen"},     {GameMode::Trees, "ambienceSeq"},
      {GameMode::Boom, "ambienceSeq"},       {GameMode::Target, "ambienceTarget"}, {GameMode::Fight, "ambienceFight"},
      {GameMode::Endless, "ambienceCabin"},  {GameMode::EndlessMultiPlayer, "ambienceCabin"}};
  for (auto [mode, key] : rows) {
    Controller().SwitchSoundMode(mode);
    EXPECT_EQ(Playing(key), 1) << key;
  }
  // Ends the cabin loop left by the last row, and the controller must let go of its link as well.
  Controller().SwitchSoundMode(GameMode::None);
  EXPECT_FALSE(Controller().ambienceLink);
  EXPECT_EQ(Playing("ambienceCabin"), 0);
  Controller().SwitchSoundMode(GameMode::Fight);
  EventManager::onMenu.Fire();
  EXPECT_EQ(Playing("ambienceFight"), 0);
  // While ambience is stopped this way, choosing a mode starts nothing. After the release below,
  // the mode is chosen again before its loop is expected.
  Controller().StopAmbientSounds(true);
  Controller().SwitchSoundMode(GameMode::Target);
  EXPECT_EQ(Playing("ambienceTarget"), 0);
  Controller().StopAmbientSounds(false);
  Controller().SwitchSoundMode(GameMode::Target);
  EXPECT_EQ(Playing("ambienceTarget"), 1);
}

// Every key the controller can ask for is in the sound table.
TEST(SoundControllerKeys, EveryFamilyKeyIsInTheSoundTable) {
  // No fixture runs here, so the test points the resources at the test data itself and resets them
  // once the list is loaded.
  engine::Resources::SetDataRoot(THUNK_TEST_DATA);
  thunk::SoundList list = thunk::SoundList::Load();
  engine::Resources::Reset();
  // Themes, ambience and rush layers belong to no family, so they are listed by hand.
  std::vector<std::string_view> keys = {"mainTheme",   "goldenRushStart", "goldenRushTheme", "guitarTheme",
                                        "fightModeTheme", "ambienceZen",  "ambienceSeq",     "ambienceTarget",
                                        "ambienceFight", "ambienceCabin", "goldenRushUp",    "goldenRushHit"};
  for (int f = 0; f <= 34; ++f) {
    const auto* k = SoundController::Keys(static_cast<WeaponsSound>(f));
    // Fatal because the next line reads through the pointer.
    ASSERT_TRUE(k);
    // An empty key means that the family has no such sound, so there is nothing to look up.
    for (std::string_view key : {k->swipe, k->swipeSecond, k->stick, k->afterHit, k->fail, k->failGrass})
      if (!key.empty()) keys.push_back(key);
  }
  for (std::string_view key : keys) EXPECT_TRUE(list.GetClip(thunk::SoundList::Hash(key))) << key;
  int light = 0;
  // Unlisted numbers fall back to Light, so a weapon dropped from the family list raises this
  // count and fails the test.
  for (int n = 1; n <= SoundController::kWeaponCount; ++n) light += SoundController::FamilyOfWeapon(n) == WeaponsSound::Light;
  EXPECT_EQ(light, 61);
}

}  // namespace
