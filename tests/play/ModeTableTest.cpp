// The mode table against each mode's own values: the counters and the adaptive pair a mode
// moves in the saved records, its throw event, ambience, weapon particles, force ratio,
// card, dump name, the numbers of its mode-change event, reactions, points after a loss,
// the round a no-ads purchase continues and the weapon's spawn angle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "SoundFixture.h"
#include "core/records/PlayerComplexity.h"
#include "core/records/PlayerData.h"
#include "core/records/PlayerDataU2.h"
#include "core/records/PlayerDataU4.h"
#include "core/records/PlayerDataU7.h"
#include "core/records/PlayerDataU9.h"
#include "core/serialization/RecordJson.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/fight/FightGeneration.h"
#include "modes/meditation/MediationGeneration.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "platform/RecordingAttributionDevice.h"
#include "play/ComplexityModule.h"
#include "play/GamePlayModule.h"
#include "play/Generator.h"
#include "play/KnifeControl.h"
#include "play/ModeTable.h"
#include "play/ParticlesManager.h"
#include "play/SoundController.h"
#include "scene/StateDump.h"
#include "services/AnalyticsManager.h"

namespace {

using thunk::GameMode;

// The expected behaviour of one mode, written out independently of the production table so that a
// wrong entry there shows up as a difference. Null pointers stand for things a mode lacks, and
// empty strings for a reaction or continued round that does not occur.
struct ModeValues {
  GameMode mode;
  const char* name;
  // The number ModeOfCard turns into a mode, with -1 for a mode without a card. It is not the
  // carousel position: the carousel tests focus Race at 4 and Boom at 6, while the numbers here
  // are 5 and 7.
  int card;
  const char* throws;  // throw counter in the records; nullptr for none
  const char* event;   // analytics event of a throw; nullptr for none
  const char* pair;    // the adaptive pair's prefix; nullptr for none
  // True when a stick leaves the miss value as a whole number, so that 50.5 becomes 49 instead of
  // 49.5.
  bool wholeMissValue;
  const char* ambience;        // nullptr for none
  const char* particles;       // the particle set
  bool sideways;               // particles turned sideways
  float forceRatio;            // with the scene's ratios set to Trees 2, Race 3, Boom 4
  int maxStage, currentStage;  // with the progress set up in ProgressSetUp
  float spawnAngle;            // the weapon's z angle on the spawn platform, from Endless's
  bool pointsAfterLoss;
  // The reaction to a first loss at counter 31 and to a stick at counter 20.
  const char* firstLossReaction;
  const char* tenthPointReaction;
  const char* continued;  // the round the no-ads purchase continues: "fight", "boom" or ""
};

// One row for each mode, None included. The first table test compares the row count with the
// production table, so a new mode needs a row here too.
const ModeValues kModes[] = {
    {.mode = GameMode::Endless, .name = "Endless", .card = 1,
     .throws = "arcadeThrows", .event = "ArcadeModeThrowKnife", .pair = "arcade", .wholeMissValue = false,
     .ambience = "ambienceCabin", .particles = "endless", .sideways = false, .forceRatio = 1,
     .maxStage = 11, .currentStage = 11, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "", .tenthPointReaction = "smileGood", .continued = ""},
    {.mode = GameMode::Meditation, .name = "Meditation", .card = 0,
     .throws = "comboThrows", .event = "ComboModeThrowKnife", .pair = "combo", .wholeMissValue = true,
     .ambience = "ambienceZen", .particles = "mediation", .sideways = false, .forceRatio = 1,
     .maxStage = 12, .currentStage = 12, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "smileVeryBad", .tenthPointReaction = "smileGood", .continued = ""},
    {.mode = GameMode::Trees, .name = "Trees", .card = 2,
     .throws = "climbThrows", .event = "ClimbModeThrowKnife", .pair = "climb", .wholeMissValue = false,
     .ambience = "ambienceSeq", .particles = "trees", .sideways = true, .forceRatio = 2,
     .maxStage = 13, .currentStage = 14, .spawnAngle = -90, .pointsAfterLoss = false,
     .firstLossReaction = "smileVeryBad", .tenthPointReaction = "smileGood", .continued = ""},
    {.mode = GameMode::Target, .name = "Target", .card = 3,
     .throws = "targetThrows", .event = "TargetModeThrowKnife", .pair = "target", .wholeMissValue = false,
     .ambience = "ambienceTarget", .particles = "target", .sideways = true, .forceRatio = 1,
     .maxStage = 15, .currentStage = 16, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "smileVeryBad", .tenthPointReaction = "smileGood", .continued = ""},
    {.mode = GameMode::EndlessMultiPlayer, .name = "EndlessMultiPlayer", .card = 4,
     .throws = nullptr, .event = nullptr, .pair = nullptr, .wholeMissValue = false,
     .ambience = "ambienceCabin", .particles = "mediation", .sideways = false, .forceRatio = 1,
     .maxStage = 0, .currentStage = 0, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "smileVeryBad", .tenthPointReaction = "smileGood", .continued = ""},
    {.mode = GameMode::Race, .name = "Race", .card = 5,
     .throws = "raceThrows", .event = "RaceModeThrowKnife", .pair = "race", .wholeMissValue = false,
     .ambience = "ambienceZen", .particles = "race", .sideways = false, .forceRatio = 3,
     .maxStage = 17, .currentStage = 18, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "", .tenthPointReaction = "", .continued = ""},
    {.mode = GameMode::Fight, .name = "Fight", .card = 6,
     .throws = "fightThrows", .event = "FightModeThrowKnife", .pair = "fight", .wholeMissValue = false,
     .ambience = "ambienceFight", .particles = "fight", .sideways = false, .forceRatio = 1,
     .maxStage = 19, .currentStage = 20, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "", .tenthPointReaction = "", .continued = "fight"},
    {.mode = GameMode::Boom, .name = "Boom", .card = 7,
     .throws = "boomThrows", .event = "BoomModeThrowKnife", .pair = "boom", .wholeMissValue = false,
     .ambience = "ambienceSeq", .particles = "boom", .sideways = false, .forceRatio = 4,
     .maxStage = 21, .currentStage = 22, .spawnAngle = 0, .pointsAfterLoss = true,
     .firstLossReaction = "", .tenthPointReaction = "", .continued = "boom"},
    {.mode = GameMode::None, .name = "None", .card = -1,
     .throws = nullptr, .event = nullptr, .pair = nullptr, .wholeMissValue = false,
     .ambience = nullptr, .particles = "mediation", .sideways = false, .forceRatio = 1,
     .maxStage = 0, .currentStage = 0, .spawnAngle = 0, .pointsAfterLoss = false,
     .firstLossReaction = "smileVeryBad", .tenthPointReaction = "smileGood", .continued = ""},
};

// Names of the stored members whose values differ.
template <class T>
std::set<std::string> Changed(const T& before, const T& after) {
  // Comparing the serialized forms covers every stored member without naming it, so a counter that
  // moves by mistake is reported by its record name.
  const engine::Json a = thunk::RecordToJson(before), b = thunk::RecordToJson(after);
  std::set<std::string> names;
  for (auto it = a.begin(); it != a.end(); ++it)
    if (b.at(it.key()) != it.value()) names.insert(it.key());
  return names;
}

TEST(ModeTable, EveryModeHasItsOwnRowInTheEnumerationsOrder) {
  ASSERT_EQ(thunk::ModeRows().size(), std::size(kModes));
  for (const ModeValues& m : kModes) EXPECT_EQ(thunk::ModeRowOf(m.mode).mode, m.mode) << m.name;
  // An unknown number has to fall back to the None row instead of reading past the table.
  EXPECT_EQ(thunk::ModeRowOf(static_cast<GameMode>(42)).mode, GameMode::None) << "a value outside the enumeration";
}

TEST(ModeTable, RowsMoveTheirModesCountersAndPairOnly) {
  for (const ModeValues& m : kModes) {
    SCOPED_TRACE(m.name);
    const thunk::ModeRow& row = thunk::ModeRowOf(m.mode);
    thunk::PlayerDataU9 counters;
    // The row holds a pointer to the counter member, or null for a mode without one, in which case
    // nothing may change. The parentheses are needed because ++ binds more tightly than the
    // member-pointer operator.
    if (row.throws) ++(counters.*row.throws);
    EXPECT_EQ(Changed(thunk::PlayerDataU9{}, counters),
              m.throws ? std::set<std::string>{m.throws} : std::set<std::string>{});

    // A stick from a fractional miss value: the pair moves, Meditation's miss value drops
    // to a whole number.
    thunk::PlayerComplexity start;
    // The fraction separates the two kinds of rounding: a stick takes 1 off 50.5, leaving 49.5 in
    // most modes and 49 in Meditation. From a whole number both would look alike.
    if (row.complexityNotSticks) start.*row.complexityNotSticks = 50.5f;
    thunk::PlayerComplexity after = start;
    thunk::ComplexityModule::Apply(after, m.mode, true, 0, 100);
    if (!m.pair) {
      // A mode without a pair must leave the whole record as it was, and the checks below would
      // follow null member pointers, so the loop moves on.
      EXPECT_EQ(after, start);
      continue;
    }
    const std::string pair = m.pair;
    // Comparing the full set of changed names shows both that the two expected values moved and
    // that no other mode's pair did.
    EXPECT_EQ(Changed(start, after), (std::set<std::string>{pair + "ComplexitySticks", pair + "ComplexityNotSticks"}));
    EXPECT_EQ(after.*row.complexitySticks, 1);
    EXPECT_EQ(after.*row.complexityNotSticks, m.wholeMissValue ? 49.0f : 49.5f);
  }
}

TEST(ModeTable, SidewaysModesTurnTheirParticlesByTheWeaponsAngle) {
  for (const ModeValues& m : kModes) {
    // 170 and 190 lie on either side of 180, where the sideways modes flip their y angle from 90
    // to -90. The other modes give the same orientation for both.
    const engine::Vector3 low = thunk::ParticlesManager::Orientation(m.mode, 170);
    const engine::Vector3 high = thunk::ParticlesManager::Orientation(m.mode, 190);
    EXPECT_EQ(low, m.sideways ? engine::Vector3(180, 90, 0) : engine::Vector3(-90, 194, 0)) << m.name;
    EXPECT_EQ(high, m.sideways ? engine::Vector3(180, -90, 0) : engine::Vector3(-90, 194, 0)) << m.name;
  }
}

// Runs the rows inside a booted scene, with recorded sound, to check that the managers act on them
// and not just that the table holds them.
class ModeTableInPlay : public test::GameSceneTest {
 protected:
  void SetUp() override {
    // The audio system is added before Boot, so it is already in the world when the scene starts
    // up. The tests later clear its records before each sound they judge.
    audio = world.AddSystem<engine::AudioSystem>();
    StoreReturningPlayer();
    // This record also has to be in place before Boot, as the reactions are tested with smile
    // stored as true.
    StoreRecord("save2", {{"smile", true}});
    Boot(2);
  }
  // Writes the generator's mode field directly rather than calling SetNewMode, so the tests can
  // step through all the modes within one scene.
  void SetMode(GameMode mode) { Manager().generator->mode = mode; }

  // Progress numbers that tell each mode's pair of numbers apart.
  void ProgressSetUp() {
    thunk::GameManager& m = Manager();
    // The numbers from 11 to 22 are all different, so a stage taken from the wrong field or mode
    // cannot match by chance. Endless and Meditation report one number for both stages, while the
    // later modes use a pair.
    m.Data().endlessTotalObjects = 11;
    m.Data().meditationMaxThrust = 12;
    m.DataU2().droneKickedCount = 13;
    m.ClimbSessionDroneKickedOut = 14;
    m.DataU9().targetBoxReceived = 15;
    m.TargetSessionBoxReceived = 16;
    m.DataU2().raceTotalWeapons = 17;
    m.DataU2().raceWeaponsIndex = 18;
    m.DataU4().maxFightLevel = 19;
    m.DataU4().fightLevel = 20;
    m.DataU7().maxBoomLevel = 21;
    m.DataU7().boomLevel = 22;
    // Three different ratios show whether a mode picks up its own. Modes without one must leave
    // the force at ratio 1.
    m.treesAdaptiveRatio = 2;
    m.raceAdaptiveRatio = 3;
    m.boomAdaptiveRatio = 4;
  }

  // One stick-particle system per set, named after the set.
  void NamedParticleSets() {
    thunk::ParticlesManager& pm = *thunk::ServiceProvider::ParticlesManager();
    const std::pair<thunk::ParticlesEffects*, const char*> sets[] = {
        {&pm.mediation, "mediation"}, {&pm.endless, "endless"}, {&pm.trees, "trees"}, {&pm.target, "target"},
        {&pm.race, "race"},           {&pm.fight, "fight"},     {&pm.boom, "boom"}};
    for (auto [set, name] : sets) {
      // The new system sits on an object named after its set, so the name of the last emitter
      // tells which set was chosen. The special systems are cleared so that they cannot be picked
      // instead.
      set->thrustParticles =
          world.CreateGameObject(name)->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{});
      set->specialThrustParticles.clear();
    }
  }

  engine::AudioSystem* audio = nullptr;
};

TEST_F(ModeTableInPlay, EachModePlaysWithItsRowsValues) {
  ProgressSetUp();
  NamedParticleSets();
  auto& analytics = Platform().Install<thunk::platform::RecordingAnalyticsDevice>();
  auto& attribution = Platform().Install<thunk::platform::RecordingAttributionDevice>();
  // The token is given a known value, since the recorded mode-change event is looked up by it
  // below.
  thunk::AnalyticsManager::Instance()->modeChangedToken = "modech";
  thunk::SoundController& sound = *thunk::ServiceProvider::SoundController();
  thunk::ParticlesManager& particles = *thunk::ServiceProvider::ParticlesManager();
  for (const ModeValues& m : kModes) {
    SCOPED_TRACE(m.name);
    SetMode(m.mode);
    EXPECT_EQ(thunk::scene::DumpGameState(world)["mode"], m.name);
    // None is passed as the fallback, so a card of -1 must return None, and any other card its own
    // mode.
    EXPECT_EQ(thunk::GameManager::ModeOfCard(m.card, GameMode::None), m.card >= 0 ? m.mode : GameMode::None);

    // A copy is taken because SetThrows changes the record in place, and a reference would show no
    // difference.
    const thunk::PlayerDataU9 before = Manager().DataU9();
    const size_t eventsBefore = analytics.Events().size();
    Manager().SetThrows();
    // The overall counter rises in every mode, including those without a counter of their own. A
    // Trees throw therefore changes allThrows and climbThrows, and a None throw changes allThrows
    // alone.
    std::set<std::string> counted{"allThrows"};
    if (m.throws) counted.insert(m.throws);
    EXPECT_EQ(Changed(before, Manager().DataU9()), counted);
    // The event count is compared as a difference because the recorder keeps the events of earlier
    // modes in the loop.
    EXPECT_EQ(analytics.Events().size() - eventsBefore, m.event ? 1u : 0u);
    if (m.event) {
      EXPECT_EQ(analytics.LastName(), m.event);
    }

    // Earlier sounds are dropped first, so the keys taken below come from this switch. For None
    // the list must stay empty.
    audio->Null()->ClearRecords();
    sound.SwitchSoundMode(m.mode);
    EXPECT_EQ(test::TakePlayedKeys(*audio->Null()),
              m.ambience ? std::vector<std::string>{m.ambience} : std::vector<std::string>{});

    particles.EmitKnife(3, {1, 2, 0}, 170, nullptr, thunk::ParticlesType::Thrust);
    ASSERT_TRUE(particles.lastEmitted);
    // The object's name was set to its set's name in NamedParticleSets, so it can be compared with
    // the row directly.
    EXPECT_EQ(particles.lastEmitted->GetGameObject().name, m.particles);

    // x and y are scaled and z is dropped: in Trees, with ratio 2, the force (1, -2, 5) becomes
    // (2, -4, 0).
    EXPECT_EQ(Manager().GetAdaptiveForce({1, -2, 5}), engine::Vector3(m.forceRatio, -2 * m.forceRatio, 0));

    // The second argument is what the event reports as its mode, hence the "9" for every row. The
    // first picks the stage numbers, such as 13 and 14 for Trees.
    Manager().SendChangeModeEvents(m.mode, 9);
    const thunk::platform::AttributionEvent* changed = attribution.Last("modech");
    ASSERT_TRUE(changed);
    using Attribution = thunk::platform::RecordingAttributionDevice;
    EXPECT_EQ(Attribution::Parameter(*changed, "mode"), "9");
    EXPECT_EQ(Attribution::Parameter(*changed, "max_stage"), std::to_string(m.maxStage));
    EXPECT_EQ(Attribution::Parameter(*changed, "current_stage"), std::to_string(m.currentStage));
  }
}

// Reactions, points after a loss, the continue of a round and the spawn pose, by mode.
TEST_F(ModeTableInPlay, EachModesRoundFollowsItsRow) {
  thunk::GamePlayModule& play = *Manager().gamePlayModule;
  engine::Transform* spawn = &thunk::ServiceProvider::MediationGeneration()->SpawnPlatform()->GetTransform();
  // Places the weapon on the same spawn platform under the given mode and returns the z angle of
  // its starting rotation. It leaves that mode set, which the loop below relies on.
  auto restZ = [&](GameMode mode) {
    SetMode(mode);
    play.PrepareWeapon(spawn);
    return play.GetCurrentKnifeControl()->startRot.EulerAngles().z;
  };
  // Endless serves as the reference, so the rows hold differences and do not depend on the angle
  // of the platform or the weapon itself.
  const float endlessZ = restZ(GameMode::Endless);
  // Puts the game into the lost or playing state with the given counter, asks for a reaction and
  // returns the last sound played. An empty string means that the mode stayed silent.
  auto reaction = [&](bool lost, int counter) {
    Manager().SetGameState(lost ? thunk::GameState::GameOver : thunk::GameState::GamePlay);
    play.CurrentNumberStat = counter;
    audio->Null()->ClearRecords();
    Manager().SetSmile(false, false);
    const std::vector<std::string> keys = test::TakePlayedKeys(*audio->Null());
    Frames(75);  // the sound ends and frees its source
    return keys.empty() ? std::string() : keys.back();
  };
  for (const ModeValues& m : kModes) {
    SCOPED_TRACE(m.name);
    // The remainder folds the difference into -180 to 180, so a Trees angle read as 270 still
    // counts as -90. This call also sets the mode for the remaining checks of the pass.
    EXPECT_NEAR(std::remainder(restZ(m.mode) - endlessZ, 360.0f), m.spawnAngle, 0.01f);

    // The count of losses is cleared for each mode, otherwise the second mode's loss would no
    // longer be judged as a first one.
    Manager().smileGameOverCount = 0;
    EXPECT_EQ(reaction(true, 31), m.firstLossReaction);
    EXPECT_EQ(reaction(false, 20), m.tenthPointReaction);

    Manager().SetGameState(thunk::GameState::GameOver);
    // Both counters start from 0, and 3 and 4 are then sent to one each. The different numbers
    // show that SetSinglePoint reaches CurrentNumberStat and ApplySinglePoint reaches the other,
    // and in Boom alone after a loss.
    play.CurrentNumberStat = play.ActualCurrentNumberStat = 0;
    Manager().SetSinglePoint(3);
    Manager().ApplySinglePoint(4);
    EXPECT_EQ(play.CurrentNumberStat, m.pointsAfterLoss ? 3 : 0);
    EXPECT_EQ(play.ActualCurrentNumberStat, m.pointsAfterLoss ? 4 : 0);

    // The counts run on through the loop, so they are noted first and judged by their increase.
    const int fights = Manager().fightGeneration->continues, booms = Manager().boomGeneration->continues;
    // The checks above left the game in the lost state, so play is restored before the purchase is
    // reported.
    Manager().SetGameState(thunk::GameState::GamePlay);
    Manager().NoAdsPurchased();
    // The value is wrapped in a string so that the text is compared and not the pointers. Both
    // generations are checked in every mode, which also shows that Fight does not continue a Boom
    // round or the reverse.
    EXPECT_EQ(Manager().fightGeneration->continues - fights, std::string(m.continued) == "fight" ? 1 : 0);
    EXPECT_EQ(Manager().boomGeneration->continues - booms, std::string(m.continued) == "boom" ? 1 : 0);
  }
}

}  // namespace
