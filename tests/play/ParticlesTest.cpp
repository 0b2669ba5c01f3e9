// The particle effects in the whole main scene: which system a stick or a loss plays in each
// mode and how it is turned, the special platforms against the rush, the mode containers and
// idle particles through play and the menu, and the self-hiding particle objects.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/Transform.h"
#include "modes/meditation/MediationGeneration.h"
#include "play/Generator.h"
#include "play/ModeTable.h"
#include "play/ParticlesManager.h"

namespace {

using thunk::GameMode;
using thunk::ParticlesType;

class ParticlesTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Frames(5);
  }
  thunk::ParticlesManager& Particles() { return *thunk::ServiceProvider::ParticlesManager(); }
  void SetMode(GameMode mode) { Manager().generator->mode = mode; }
  engine::Collider* PlatformCollider(GameMode mode, int i) {
    return thunk::ModeRowOf(mode).generation()->platforms[static_cast<size_t>(i)]->GetComponent<engine::Collider>();
  }
  // The shown containers and idle systems, by mode name.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const thunk::ModeRow& row : thunk::ModeRows()) {
      if (row.container && (Particles().*row.container)->ActiveSelf()) out.push_back(std::string(row.name) + "Container");
      if (row.idleParticles && (Particles().*row.idleParticles) &&
          (Particles().*row.idleParticles)->GetGameObject().ActiveSelf())
        out.push_back(std::string(row.name) + "Idle");
    }
    return out;
  }
};

// Every mode has its own stick and loss systems, turned sideways by the weapon's angle in
// Trees and Target.
TEST_F(ParticlesTest, EachModesStickAndLossPlayItsOwnSystemsTurnedByTheWeaponsAngle) {
  struct Case {
    GameMode mode;
    const char* prefix;
    engine::Vector3 at170, at190;
  };
  const engine::Vector3 up{-90, 194, 0}, left{180, 90, 0}, right{180, -90, 0};
  const Case cases[] = {{GameMode::Meditation, "Meditation", up, up}, {GameMode::Endless, "Endless", up, up},
                        {GameMode::Trees, "Trees", left, right},      {GameMode::Target, "Target", left, right},
                        {GameMode::Race, "Race", up, up},             {GameMode::Fight, "Fight", up, up},
                        {GameMode::Boom, "Boom", up, up},             {GameMode::EndlessMultiPlayer, "Meditation", up, up}};
  for (const Case& c : cases) {
    SCOPED_TRACE(thunk::ModeRowOf(c.mode).name);
    SetMode(c.mode);
    for (auto [angle, expected] : {std::pair{170.0f, c.at170}, std::pair{190.0f, c.at190}}) {
      Particles().EmitKnife(6, {3, -4, 0}, angle, nullptr, ParticlesType::Thrust);
      engine::ParticleSystem& thrust = *Particles().lastEmitted;
      EXPECT_EQ(thrust.GetGameObject().name, std::string(c.prefix) + "Thrust");
      const engine::Vector3 e = thrust.GetTransform().EulerAngles();
      const engine::Quaternion want = engine::Quaternion::Euler(expected), got = engine::Quaternion::Euler(e);
      EXPECT_NEAR(std::abs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1, 1e-4f) << angle;
      EXPECT_NEAR(thrust.GetTransform().Position().x, 3, 1e-4f);
    }
    engine::ParticleSystem& thrust = *Particles().lastEmitted;
    const int before = thrust.ParticleCount();
    Particles().EmitKnife(6, {3, -4, 0}, 0, nullptr, ParticlesType::Fall);
    EXPECT_EQ(Particles().lastEmitted->GetGameObject().name, std::string(c.prefix) + "Fall");
    if (Particles().EffectsOf(c.mode).play) {
      EXPECT_TRUE(Particles().lastEmitted->IsPlaying()) << "a playing set starts its system";
    } else {
      EXPECT_GE(thrust.ParticleCount() - before, 0);
      EXPECT_GE(Particles().lastEmitted->ParticleCount(), 6) << "a burst of the weapon's amount";
    }
  }
}

// The golden rush and the last Race weapon replace the stick particles, a special platform
// replaces them again; Target keeps its own during a rush.
TEST_F(ParticlesTest, ASpecialPlatformBeatsTheRushParticles) {
  thunk::GamePlayModule& play = Play();
  struct Case {
    GameMode mode;
    bool rush;
    bool special;  // on the Meditation layout's stump
    const char* system;
  };
  const Case cases[] = {{GameMode::Meditation, false, false, "MeditationThrust"},
                        {GameMode::Meditation, true, false, "ZenComboUnique"},
                        {GameMode::Meditation, true, true, "MeditationSpecialThrust0"},
                        {GameMode::Meditation, false, true, "MeditationSpecialThrust0"},
                        {GameMode::Target, true, false, "TargetThrust"}};
  for (const Case& c : cases) {
    SetMode(c.mode);
    play.InZenCombo = c.rush;
    engine::Collider* col = c.special ? PlatformCollider(GameMode::Meditation, 3) : PlatformCollider(GameMode::Meditation, 0);
    Particles().EmitKnife(5, {0, 0, 0}, 0, col, ParticlesType::Thrust);
    EXPECT_EQ(Particles().lastEmitted->GetGameObject().name, c.system) << c.system << " rush " << c.rush;
  }
  play.InZenCombo = false;
  SetMode(GameMode::Race);
  play.SetRaceWeaponIndex(Manager().GetAllWeaponsCount() - 1);
  Particles().EmitKnife(5, {0, 0, 0}, 0, nullptr, ParticlesType::Thrust);
  EXPECT_EQ(Particles().lastEmitted->GetGameObject().name, "RaceFinalKnifeUnique");
  play.SetRaceWeaponIndex(0);
  Particles().EmitKnife(5, {0, 0, 0}, 0, nullptr, ParticlesType::Thrust);
  EXPECT_EQ(Particles().lastEmitted->GetGameObject().name, "RaceThrust");
}

// The mode's container follows play, its idle particles follow the mode (also in the menu);
// after Boom and the menu no container shows.
TEST_F(ParticlesTest, ContainersFollowPlayAndIdleParticlesFollowTheMode) {
  EXPECT_EQ(Shown(), std::vector<std::string>{"MeditationContainer"});
  thunk::EventManager::SwitchMode(GameMode::Trees);
  Frames(2);
  thunk::EventManager::GamePlay();
  Frames(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"TreesContainer", "TreesIdle"}));
  thunk::EventManager::SwitchMode(GameMode::Boom);
  Frames(2);
  thunk::EventManager::GamePlay();
  Frames(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"BoomContainer"}) << "Boom has no idle particles";
  thunk::EventManager::Menu();
  Frames(2);
  EXPECT_TRUE(Shown().empty());
  thunk::EventManager::SwitchMode(GameMode::Race);
  Frames(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"RaceContainer", "RaceIdle"}))
      << "a switch sets up the mode's read-outs and its container, also in the menu";
  thunk::EventManager::GamePlay();
  Frames(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"RaceContainer", "RaceIdle"}));
}

TEST_F(ParticlesTest, RaceStepsAndTargetLeavesPlayWhereTheyAreAsked) {
  Particles().RaceUpParticles({4, 5, 0}, true);
  EXPECT_TRUE(Particles().raceIncreaseParticles->IsPlaying());
  EXPECT_NEAR(Particles().raceIncreaseParticles->GetTransform().Position().x, 4, 1e-4f);
  Particles().RaceUpParticles({-4, 5, 0}, false);
  EXPECT_TRUE(Particles().raceDecreaseParticles->IsPlaying());
  EXPECT_NEAR(Particles().raceDecreaseParticles->GetTransform().Position().x, -4, 1e-4f);
  engine::ParticleSystem& leafs = *Particles().targetModeLeafsParticles;
  leafs.GetGameObject().SetActive(true);
  leafs.Clear();
  Particles().EmitTargetLeafs({7, 1, 0});
  EXPECT_EQ(leafs.ParticleCount(), 5);
  EXPECT_NEAR(leafs.GetTransform().Position().x, 7, 1e-4f);
  Particles().EmitTargetLeafs();
  EXPECT_EQ(leafs.ParticleCount(), 10);
}

// Each object shown by EmitSystem keeps its own hide: a restart on one leaves another's.
TEST_F(ParticlesTest, EmitSystemHidesEachObjectAfterItsOwnDuration) {
  auto make = [&](const char* name, float duration) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{.duration = duration});
    object->SetActive(false);
    return object;
  };
  engine::GameObject* a = make("A", 1.0f);
  engine::GameObject* b = make("B", 1.0f);
  Particles().EmitSystem(a, true);
  Frames(30);  // 0.5 s
  Particles().EmitSystem(b, true);  // leaves a's hide running
  Particles().EmitSystem(b, true);  // restarts b's own
  Frames(33);                       // 1.05 s
  EXPECT_FALSE(a->ActiveSelf()) << "a hides after its own second";
  EXPECT_TRUE(b->ActiveSelf());
  Frames(30);  // 1.55 s
  EXPECT_FALSE(b->ActiveSelf()) << "b hides once, a second after its last call";
  // EmitCoins shows a system and hides it once it played.
  engine::GameObject* coins = make("Coins", 0.5f);
  Particles().EmitCoins(coins->GetComponent<engine::ParticleSystem>());
  EXPECT_TRUE(coins->ActiveSelf());
  Frames(40);
  EXPECT_FALSE(coins->ActiveSelf());
}

TEST_F(ParticlesTest, EveryWeaponCarriesTheRushParticlesAsChildFiveHidden) {
  int weapons = 0;
  for (engine::Transform* weapon : Manager().GetAllWeapons()) {
    ASSERT_GT(weapon->ChildCount(), 5);
    engine::GameObject& rush = weapon->GetChild(5)->GetGameObject();
    EXPECT_EQ(rush.name, "GoldenRushParticles") << weapon->GetGameObject().name;
    EXPECT_NE(rush.GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_FALSE(rush.ActiveSelf());
    ++weapons;
  }
  EXPECT_GT(weapons, 0);
  // The parts and triggers a weapon is made of stay on it.
  EXPECT_NE(Knife().GetTransform().Find("HeightTrigger"), nullptr);
  EXPECT_NE(Knife().GetTransform().Find("Trail"), nullptr);
}

}  // namespace
