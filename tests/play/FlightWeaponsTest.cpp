// The weapons whose parts change their flight or their body, in the whole main scene with
// real swipes and physics.
#include <gtest/gtest.h>

#include "SpecialWeaponsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "play/weapons/GlassSwordControl.h"
#include "play/weapons/PizzaControl.h"
#include "play/weapons/QuillmarGamesControl.h"
#include "play/weapons/RocketAxeControl.h"
#include "play/weapons/VorlaneControl.h"

namespace {

using thunk::EventManager;

constexpr int kPizza = 88, kGlassSword = 97, kPowerHammer = 107, kRocketAxe = 115, kStudioMark = 125;
constexpr float kStrong = 90;  // a swipe's vertical force above every threshold

class FlightWeaponsTest : public test::SpecialWeaponsTest {
 protected:
  engine::GameObject* Child(const char* name) {
    engine::Transform* t = Weapon().GetTransform().Find(name);
    return t ? &t->GetGameObject() : nullptr;
  }
  bool Triggered(const char* name) {
    const auto& log = Weapon().GetComponent<engine::Animator>()->TriggerLog();
    return std::find(log.begin(), log.end(), name) != log.end();
  }
  // Throws until one is lost; false when none of the swipes loses.
  bool ThrowToLose() {
    static constexpr float kSwipes[][2] = {{0, 250}, {220, 300}, {-150, 420}, {40, 700}, {180, 600}, {-60, 300}};
    for (const auto& s : kSwipes) {
      EventManager::Restart();
      Frames(3);
      events.clear();
      Swipe(s[0], s[1]);
      if (UntilLanded() && Count("gameOver") == 1) return true;
      Frames(45);
    }
    return false;
  }
};

TEST_F(FlightWeaponsTest, TheStudioMarkClosesAndSpinsAfterAStrongSwipeAndOpensOnTheStick) {
  Use(kStudioMark);
  auto& mark = Part<thunk::QuillmarGamesControl>();
  Swipe(100, 400);
  EXPECT_FALSE(mark.isClosed) << "a weaker swipe does nothing special";
  EXPECT_FALSE(Has(Played(), "qgEffect"));
  UntilLanded();
  Frames(45);

  thunk::IKnivesActions* actions = &mark;
  EventManager::Restart();
  Frames(2);
  events.clear();
  Swipe(100, 580);
  EXPECT_TRUE(mark.isClosed);
  EXPECT_TRUE(Triggered("close"));
  EXPECT_TRUE(Has(Played(), "qgEffect"));
  ASSERT_TRUE(UntilLanded());
  if (Count("thrusted")) {
    EXPECT_TRUE(Triggered("open"));
    EXPECT_TRUE(Child("OpenBurst")->GetComponent<engine::ParticleSystem>()->IsPlaying());
  }
  // The opponent's calls: a weak swipe clears the flag, so its stick does not open it.
  Weapon().GetComponent<engine::Animator>()->ClearTriggerLog();
  float weak = 10;
  actions->OnKnifeSwiped(weak);
  actions->OnKnifeThrusted({}, true);
  EXPECT_FALSE(Triggered("open"));
  actions->OnRestart();
  EXPECT_TRUE(Triggered("reset"));
}

TEST_F(FlightWeaponsTest, TheRocketAxeFiresThrownRightAndNeverThrownLeft) {
  Use(kRocketAxe);
  auto& axe = Part<thunk::RocketAxeControl>();
  Swipe(-100, 450);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_FALSE(axe.Burning()) << "thrown left, frame " << i;
  }
  UntilLanded();
  Frames(45);
  EventManager::Restart();
  Frames(3);
  events.clear();
  Played();
  Swipe(100, 450);
  Frames(22);  // 0.35 s after the swipe
  EXPECT_TRUE(axe.Burning()) << "lit after startTimer";
  EXPECT_TRUE(Has(Played(), "fireaxeStart"));
  EXPECT_EQ(Sounding("fireaxeIdle"), 1);
  ASSERT_TRUE(UntilLanded());
  if (Count("thrusted")) {
    EXPECT_TRUE(axe.Burning()) << "the flame goes on after the stick";
  }
  EventManager::SwitchMode(thunk::GameMode::Meditation);
  EXPECT_FALSE(axe.Burning());
  EXPECT_EQ(Sounding("fireaxeIdle"), 0);
}

TEST_F(FlightWeaponsTest, TheLaserAimsOnTheFirstStrongMeditationSwipeAndAStickCancelsIt) {
  Use(kPowerHammer);
  auto& laser = Part<thunk::VorlaneControl>();
  Swipe(100, 580);
  EXPECT_TRUE(laser.Aiming()) << "the first strong swipe after activation qualifies";
  UntilLanded();
  Frames(45);

  // A stick within the second cancels the aim: no laser, no shot.
  EventManager::Restart();
  Frames(3);
  laser.alreadyFirstThrow = false;
  float strong = kStrong;
  laser.OnKnifeSwiped(strong);
  Frames(40);
  EventManager::KnifeThrusted({}, false);
  Played();
  Frames(40);
  EXPECT_FALSE(laser.Aiming());
  EXPECT_FALSE(Has(Played(), "tacticalLazer"));
  EXPECT_FALSE(Child("LaserBeam")->ActiveSelf());

  // Left alone it aims after 1 s, turns the weapon upright and lets it go with a push down
  // (here into its platform).
  laser.alreadyFirstThrow = false;
  laser.OnKnifeSwiped(strong);
  Frames(61);
  EXPECT_TRUE(Has(Played(), "tacticalLazer"));
  EXPECT_TRUE(Child("LaserBeam")->ActiveSelf());
  for (int i = 0; i < 60 && laser.Aiming(); ++i) Frames(1);
  EXPECT_FALSE(laser.Aiming());
  EXPECT_FALSE(laser.rig->IsKinematic());
  const engine::Quaternion q = Weapon().GetTransform().LocalRotation();
  EXPECT_NEAR(std::abs(q.w), 1, 1e-3f) << "unrotated";
}

// A re-throw starts a second aim beside the first; a stick must end both, or the orphan
// would shoot the stuck weapon off its platform.
TEST_F(FlightWeaponsTest, AStickEndsEveryAimAReThrowStarted) {
  Use(kPowerHammer);
  auto& laser = Part<thunk::VorlaneControl>();
  float strong = kStrong;
  laser.OnKnifeSwiped(strong);
  Frames(10);
  laser.alreadyFirstThrow = false;
  laser.OnKnifeSwiped(strong);
  EventManager::KnifeThrusted({}, false);
  const engine::Vector3 rest = Weapon().GetTransform().Position();
  Frames(120);
  EXPECT_FALSE(laser.Aiming());
  EXPECT_TRUE(laser.rig->IsKinematic());
  EXPECT_NEAR(Weapon().GetTransform().Position().y, rest.y, 1e-3f);
}

TEST_F(FlightWeaponsTest, TheGlassSwordShattersWhenLostAndIsWholeAfterTheRestart) {
  Use(kGlassSword);
  auto& sword = Part<thunk::GlassSwordControl>();
  ASSERT_EQ(sword.trs.size(), 8u);
  ASSERT_TRUE(ThrowToLose());
  EXPECT_TRUE(sword.Shattered());
  Frames(15);
  int fell = 0;
  for (size_t i = 0; i < sword.trs.size(); ++i) {
    EXPECT_FALSE(sword.rigs[i]->IsKinematic());
    EXPECT_TRUE(sword.colls[i]->Enabled());
    fell += sword.trs[i]->LocalPosition().Magnitude() > 0.5f;
  }
  EXPECT_GE(fell, 6) << "the shards fall apart";
  std::vector<engine::MeshRenderer*> renderers;
  Weapon().GetComponentsInChildren(renderers, true);
  int shown = 0;
  for (auto* r : renderers) shown += !r->Hidden();
  EXPECT_EQ(shown, 8) << "only the shards are drawn";

  for (int i = 0; i < 60 && Count("restart") == 0; ++i) Frames(1);
  ASSERT_EQ(Count("restart"), 1) << "the automatic restart";
  EXPECT_FALSE(sword.Shattered());
  for (size_t i = 0; i < sword.trs.size(); ++i) {
    EXPECT_TRUE(sword.rigs[i]->IsKinematic());
    EXPECT_FALSE(sword.colls[i]->Enabled());
    EXPECT_EQ(sword.trs[i]->LocalPosition().Magnitude(), 0);
  }
  shown = 0;
  for (auto* r : renderers) shown += !r->Hidden();
  EXPECT_EQ(shown, static_cast<int>(renderers.size()));
}

// The cutter's handle brushing its platform loses before the weapon is armed, and the lost
// cutter cannot be thrown again as it falls.
TEST_F(FlightWeaponsTest, ThePizzaCuttersHandleLosesBeforeArming) {
  Use(kPizza);
  bool armed = false;
  events.clear();
  Swipe(260, 40);  // a low, spinning hop that tips it over onto its own platform
  for (int i = 0; i < 120 && Count("gameOver") == 0; ++i) {
    armed = armed || Knife().knifeForced;
    Frames(1);
  }
  ASSERT_EQ(Count("gameOver"), 1);
  EXPECT_FALSE(armed) << "lost by its own test, not the landing test";
  EXPECT_FALSE(Knife().canKnifeForce);
  EXPECT_FALSE(Part<thunk::PizzaControl>().canOver);
  const int swipes = Count("swiped");
  Swipe(0, 450);
  EXPECT_EQ(Count("swiped"), swipes) << "no throw while it falls";
}

}  // namespace
