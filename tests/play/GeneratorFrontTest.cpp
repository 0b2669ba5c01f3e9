// The generator front in the whole main scene: which level each mode shows, where the weapon
// stands, the ambient light, the order on a mode switch, the menu, and the platform counting.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/meditation/MediationGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/target/TargetGeneration.h"
#include "modes/trees/TreesGeneration.h"
#include "play/Generator.h"
#include "play/ModeTable.h"
#include "screens/GuiManager.h"

namespace {

using thunk::GameMode;

// The modes with a level; EndlessMultiPlayer has none.
const GameMode kLevelModes[] = {GameMode::Endless, GameMode::Meditation, GameMode::Trees, GameMode::Target,
                                GameMode::Race,    GameMode::Fight,      GameMode::Boom};

// Drives mode switches, the menu, sticks and restarts through EventManager in the booted main
// scene, then checks which level shows, where the weapon stands, the ambient light and the
// counters of the generators. SetUp hangs a listener on the first-generation event, which fills
// two parallel lists, spawns and modeAtSpawn. The lists grow until a test clears them, so a test
// does that just before the step it examines. Generation and Spawn turn a mode into its generator
// and the platform expected under the weapon; ShownLevels and WeaponStandsOn read the scene for
// comparison.
class GeneratorFrontTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Frames(5);
    struct Spawns : engine::Component {
      GeneratorFrontTest* owner = nullptr;
      // The mode is read inside the callback, at the moment of the spawn; read after the switch it
      // would show the new mode even for a spawn fired too early. Entry i of both lists belongs to
      // the same spawn.
      void First(engine::Transform* tr) {
        owner->spawns.push_back(tr);
        owner->modeAtSpawn.push_back(thunk::ServiceProvider::Generator()->GetGeneratorMode());
      }
    };
    // Added after the boot and its five frames, so the spawns of the first start stay out of the
    // lists.
    auto* listener = world.CreateGameObject("SpawnListener")->AddComponent<Spawns>();
    listener->owner = this;
    thunk::EventManager::onFirstGeneration.Add(listener, &Spawns::First);
  }

  // The row's generator is dereferenced straight away, so the mode must have one; the tests pass
  // modes from kLevelModes.
  static thunk::ModeGeneration& Generation(GameMode mode) { return *thunk::ModeRowOf(mode).generation(); }
  // The platform a mode puts the weapon on: Trees' start spot, else the layout's spawn.
  static engine::GameObject* Spawn(GameMode mode) {
    if (mode == GameMode::Trees)
      return &thunk::ServiceProvider::TreesGeneration()->treesPoolStart->GetChild(0)->GetGameObject();
    return Generation(mode).SpawnPlatform();
  }
  thunk::Generator& Front() { return *thunk::ServiceProvider::Generator(); }
  // Collects the modes in the order of kLevelModes, going by each level's own active flag.
  // Comparing the result with a one-element list therefore proves both that the level shows and
  // that no other does.
  std::vector<GameMode> ShownLevels() {
    std::vector<GameMode> shown;
    for (GameMode mode : kLevelModes)
      if (Generation(mode).level->ActiveSelf()) shown.push_back(mode);
    return shown;
  }
  // Compares x and y to within 0.001 and leaves z out: a weapon 0.0005 off passes, one 0.002 off
  // fails. An inactive weapon fails even in the right place.
  bool WeaponStandsOn(engine::GameObject* platform) {
    const engine::Vector3 at = Knife().GetTransform().Position(), top = platform->GetTransform().Position();
    return std::abs(at.x - top.x) < 1e-3f && std::abs(at.y - top.y) < 1e-3f && Knife().GetGameObject().ActiveSelf();
  }

  std::vector<engine::Transform*> spawns;
  std::vector<GameMode> modeAtSpawn;
};

TEST_F(GeneratorFrontTest, TheFirstStartOfPlayShowsMeditationWithItsFlipMarkers) {
  EXPECT_EQ(Front().GetGeneratorMode(), GameMode::Meditation);
  EXPECT_EQ(ShownLevels(), std::vector<GameMode>{GameMode::Meditation});
  EXPECT_TRUE(WeaponStandsOn(Generation(GameMode::Meditation).SpawnPlatform()));
  EXPECT_NE(Generation(GameMode::Meditation).level->GetTransform().Find("FlipMarker"), nullptr);
  // The count must be exact: a mode whose row asks for pools has prepared once by now, not twice,
  // and the others not at all.
  for (GameMode mode : kLevelModes)
    EXPECT_EQ(Generation(mode).prepares, thunk::ModeRowOf(mode).preparesPools ? 1 : 0) << thunk::ModeRowOf(mode).name;
}

// A switch in play: the front takes the mode before the rules of play respawn the weapon,
// so every spawn the switch fires is the new mode's, and only its level shows.
TEST_F(GeneratorFrontTest, ASwitchInPlayShowsOnlyTheNewLevelWithTheWeaponOnItsSpawn) {
  // The list begins with Endless, so Meditation, already shown after the boot, is reached by a
  // real switch as well.
  for (GameMode mode : kLevelModes) {
    SCOPED_TRACE(thunk::ModeRowOf(mode).name);
    spawns.clear();
    modeAtSpawn.clear();
    thunk::EventManager::SwitchMode(mode);
    Frames(2);
    EXPECT_EQ(ShownLevels(), std::vector<GameMode>{mode});
    // Stops the test here when nothing spawned, since back() on an empty list is undefined.
    ASSERT_FALSE(spawns.empty());
    // Target draws its tree at every start, so only the last spawn is the one shown.
    EXPECT_EQ(spawns.back(), &Spawn(mode)->GetTransform());
    for (size_t i = 0; i < spawns.size(); ++i) EXPECT_EQ(modeAtSpawn[i], mode);
    EXPECT_TRUE(WeaponStandsOn(Spawn(mode)));
    EXPECT_EQ(engine::RenderSettings::Main().ambientLight, Generation(mode).ambientColor);
  }
  // The loop ended in Boom, so Target is no longer the current mode; the tree below its target
  // must still have its board, tagged for hits.
  engine::Transform* tree = thunk::ServiceProvider::TargetGeneration()->target->GetChild(0);
  ASSERT_NE(tree->Find("Trunk/TargetBoard"), nullptr);
  EXPECT_EQ(tree->Find("Trunk/TargetBoard")->GetGameObject().tag, "Target");
}

TEST_F(GeneratorFrontTest, EndlessMultiPlayerHidesEveryLevelAndBuildsNone) {
  thunk::EventManager::SwitchMode(GameMode::Endless);
  // Clearing between the two switches drops whatever Endless has spawned by then, so an entry
  // found later can come only from the switch to EndlessMultiPlayer. Starting from Endless also
  // gives the second switch a level to hide.
  spawns.clear();
  thunk::EventManager::SwitchMode(GameMode::EndlessMultiPlayer);
  Frames(2);
  EXPECT_TRUE(ShownLevels().empty());
  EXPECT_TRUE(spawns.empty());
}

TEST_F(GeneratorFrontTest, ASwitchInTheMenuBuildsNothingUntilPlayStarts) {
  thunk::EventManager::Menu();
  Frames(2);
  int startsBefore = 0;
  // Starts and resets of all the level modes go into one sum, so a build by any of them would
  // show, not just one by Trees.
  for (GameMode mode : kLevelModes) startsBefore += Generation(mode).starts + Generation(mode).resets;
  spawns.clear();
  thunk::EventManager::SwitchMode(GameMode::Trees);
  Frames(2);
  int startsAfter = 0;
  for (GameMode mode : kLevelModes) startsAfter += Generation(mode).starts + Generation(mode).resets;
  EXPECT_EQ(startsAfter, startsBefore);
  EXPECT_TRUE(spawns.empty());
  // The front takes the new mode even in the menu; just the build waits, and GamePlay below sets
  // it off.
  EXPECT_EQ(Front().GetGeneratorMode(), GameMode::Trees);

  thunk::EventManager::GamePlay();
  Frames(2);
  EXPECT_EQ(ShownLevels(), std::vector<GameMode>{GameMode::Trees});
  EXPECT_TRUE(WeaponStandsOn(Spawn(GameMode::Trees)));
}

TEST_F(GeneratorFrontTest, ALevelRebuiltBehindTheWeaponCollectionKeepsTheAmbientLight) {
  const engine::Color before = engine::RenderSettings::Main().ambientLight;
  thunk::ServiceProvider::GuiManager()->ChangeState(thunk::GuiState::Weapons);
  // The mode is set directly, without a switch event, so GenerateStart alone does the work. The
  // same call is repeated below, and the GUI state is what differs between the two: Weapons keeps
  // the light, GamePlay applies Boom's colour.
  Front().mode = GameMode::Boom;
  Front().GenerateStart();
  EXPECT_EQ(ShownLevels(), std::vector<GameMode>{GameMode::Boom});
  EXPECT_EQ(engine::RenderSettings::Main().ambientLight, before);
  ASSERT_NE(before, Generation(GameMode::Boom).ambientColor) << "the colours must differ for the test to tell";

  thunk::ServiceProvider::GuiManager()->ChangeState(thunk::GuiState::GamePlay);
  Front().GenerateStart();
  EXPECT_EQ(engine::RenderSettings::Main().ambientLight, Generation(GameMode::Boom).ambientColor);
}

// The Race and Fight counters store how many of their platforms a new-platform stick passed, only in
// their own mode; the front's ranges read them.
TEST_F(GeneratorFrontTest, EachCounterStoresThePlatformsPassedInItsOwnModeOnly) {
  struct Case {
    GameMode mode;
    int (thunk::Generator::*range)() const;
  };
  // Endless and Race count along their generated rows (tests/modes).
  const Case cases[] = {{GameMode::Fight, &thunk::Generator::GetFightThrustRange}};
  for (const Case& c : cases) {
    SCOPED_TRACE(thunk::ModeRowOf(c.mode).name);
    thunk::EventManager::SwitchMode(c.mode);
    Frames(1);
    thunk::ModeGeneration& generation = Generation(c.mode);
    // Takes a platform by its index in the generator's own list; the expected counts below are
    // worked out from that index.
    auto col = [&](int i) { return generation.platforms[static_cast<size_t>(i)]->GetComponent<engine::Collider>(); };
    // With the new-platform flag set, a stick on index 3 stores 3, as platforms 0, 1 and 2 lie
    // behind it.
    thunk::EventManager::NewThrust(col(3), true);
    EXPECT_EQ((Front().*c.range)(), 3);
    // The flag decides, not the collider: index 2 is another platform, but with false the stored 3
    // stays.
    thunk::EventManager::NewThrust(col(2), false);
    EXPECT_EQ((Front().*c.range)(), 3) << "a stick on the same platform keeps the count";
    for (const Case& other : cases)
      if (other.mode != c.mode) {
        EXPECT_EQ((Front().*other.range)(), 0) << thunk::ModeRowOf(other.mode).name;
      }
    // Index 3 again is not ahead of the stored 3, so the count becomes the platforms after it:
    // with 10 platforms, 10 - 3 - 1 = 6.
    thunk::EventManager::NewThrust(col(3), true);
    EXPECT_EQ((Front().*c.range)(), static_cast<int>(generation.platforms.size()) - 3 - 1)
        << "a landing not ahead counts the platforms left";
    // Puts the count back to zero so that it cannot leak into a later row of the table.
    Generation(c.mode).thrustRange = 0;
  }
}

// What a stick and a restart after a loss do per mode.
TEST_F(GeneratorFrontTest, SticksAndRestartsReachOnlyTheGeneratorsThatUseThem) {
  // The casts rely on the mode table giving each mode its own generator type, because the counters
  // compared below belong to those types.
  auto& endless = static_cast<thunk::EndlessGeneration&>(Generation(GameMode::Endless));
  auto& trees = static_cast<thunk::TreesGeneration&>(Generation(GameMode::Trees));
  auto& race = static_cast<thunk::RaceGeneration&>(Generation(GameMode::Race));
  auto& boom = static_cast<thunk::BoomGeneration&>(Generation(GameMode::Boom));
  struct Case {
    GameMode mode;
    int extensions, treeContinues, raceContinues, rebuilds, resultWaits;
  };
  const Case cases[] = {{GameMode::Endless, 1, 0, 0, 0, 0}, {GameMode::Meditation, 0, 0, 0, 0, 0},
                        {GameMode::Trees, 0, 1, 0, 1, 0},   {GameMode::Target, 0, 0, 0, 0, 0},
                        {GameMode::Race, 0, 0, 1, 0, 0},    {GameMode::Fight, 0, 0, 0, 0, 0},
                        {GameMode::Boom, 0, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(thunk::ModeRowOf(c.mode).name);
    thunk::EventManager::SwitchMode(c.mode);
    Frames(1);
    // The counters run on across the modes, so each round compares differences from these values.
    const int e = endless.extensions, t = trees.continues, r = race.continues, b = trees.rebuilds,
              w = boom.resultWaits;
    // The two restarts differ in BoomAttempt alone, 1 and then 0. Boom must add one result wait
    // over the pair, so one of the two values leads to it and the other does not.
    Play().BoomAttempt = 1;
    thunk::EventManager::KnifeThrusted({0, 0, 0}, false);
    thunk::EventManager::Restart();
    Play().BoomAttempt = 0;
    thunk::EventManager::Restart();
    EXPECT_EQ(endless.extensions - e, c.extensions);
    EXPECT_EQ(trees.continues - t, c.treeContinues);
    EXPECT_EQ(race.continues - r, c.raceContinues);
    // Trees rebuilds on both restarts, so its expected 1 becomes 2; the other modes stay at 0.
    EXPECT_EQ(trees.rebuilds - b, c.rebuilds * 2);
    EXPECT_EQ(boom.resultWaits - w, c.resultWaits) << "a restart with attempts left builds nothing";
  }
  // In the menu a restart reaches no generator.
  thunk::EventManager::Menu();
  // Boom is the last mode of the table, so it is still selected here; the count is read after Menu
  // so that the following restart alone can change it.
  const int w = boom.resultWaits;
  thunk::EventManager::Restart();
  EXPECT_EQ(boom.resultWaits, w);
}

}  // namespace
