// The weapons whose parts only sound, glow, animate or take over the music, in the whole main
// scene with real swipes and physics.
#include <gtest/gtest.h>

#include "SpecialWeaponsFixture.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "core/SoundManager.h"
#include "play/SoundController.h"
#include "play/weapons/ChainSawControl.h"
#include "play/weapons/FlamethrowerControl.h"
#include "play/weapons/GuitarControl.h"
#include "play/weapons/GunBayonetControl.h"
#include "play/weapons/TucanControl.h"
#include "play/weapons/lightsaber.h"

namespace {

using thunk::EventManager;

constexpr int kGlowBlade = 41, kWand = 45, kChainsaw = 47, kKatana = 60, kBayonetRifle = 61, kIcePick = 62,
              kFlamethrower = 63, kToucan = 64, kGuitar = 65;

class EffectWeaponsTest : public test::SpecialWeaponsTest {
 protected:
  // Looks under the weapon in use at the time of the call and gives null when the name is not
  // found. A pointer needed after the next Use has to be taken before it.
  engine::GameObject* Child(const char* name) {
    engine::Transform* t = Weapon().GetTransform().Find(name);
    return t ? &t->GetGameObject() : nullptr;
  }
  engine::ParticleSystem& System(const char* name) { return *Child(name)->GetComponent<engine::ParticleSystem>(); }
  engine::Animator& Anim() { return *Weapon().GetComponent<engine::Animator>(); }
  // Searches the whole log, so a trigger from an earlier throw still counts. For a repeated
  // trigger the last entry has to be compared instead.
  bool Triggered(const char* name) {
    const auto& log = Anim().TriggerLog();
    return std::find(log.begin(), log.end(), name) != log.end();
  }
  thunk::SoundController& Music() { return *thunk::ServiceProvider::SoundController(); }
};

TEST_F(EffectWeaponsTest, TheChainsawRunsOnceAcrossThrowsAndStopsOnAWeaponChange) {
  Use(kChainsaw);
  auto& saw = Part<thunk::ChainSawControl>();
  EXPECT_FALSE(Anim().Enabled()) << "still before the first throw";
  ASSERT_TRUE(ThrowToStick());
  EXPECT_TRUE(saw.run);
  EXPECT_TRUE(Anim().Enabled());
  EXPECT_TRUE(System("Exhaust").EmissionEnabled());
  EXPECT_TRUE(System("Sparks").EmissionEnabled()) << "sparks while stuck";
  ASSERT_TRUE(ThrowToStick());
  EXPECT_EQ(Sounding("sawIdle"), 1) << "the loop is not started twice";

  Use(0);
  EXPECT_EQ(Sounding("sawIdle"), 0);
  Use(kChainsaw);
  // saw still comes from the first Use, so this relies on the weapon keeping its part while
  // another one is in use.
  EXPECT_FALSE(saw.run);
  EXPECT_FALSE(Anim().Enabled());
  EXPECT_FALSE(System("Exhaust").EmissionEnabled());
  EXPECT_FALSE(System("Sparks").EmissionEnabled());
}

TEST_F(EffectWeaponsTest, WithSoundOffTheChainsawStaysSilentUntilItIsOnAtASwipe) {
  Use(kChainsaw);
  // With sound off the start is refused, not just muted: run stays false. Turning sound on does
  // not start the loop by itself either; the next swipe does.
  Manager().DataU1().sound = false;
  ASSERT_TRUE(ThrowToStick());
  EXPECT_FALSE(Part<thunk::ChainSawControl>().run);
  EXPECT_EQ(Sounding("sawIdle"), 0);
  Manager().DataU1().sound = true;
  ASSERT_TRUE(ThrowToStick());
  EXPECT_EQ(Sounding("sawIdle"), 1);
}

TEST_F(EffectWeaponsTest, TheGuitarThemeReplacesTheMainThemeAndGivesItBack) {
  ASSERT_EQ(Sounding("mainTheme"), 1);
  Use(kGuitar);
  ASSERT_TRUE(ThrowToStick());
  EXPECT_EQ(Sounding("guitarTheme"), 1);
  EXPECT_EQ(Sounding("mainTheme"), 0);
  EXPECT_TRUE(Triggered("action"));
  ASSERT_TRUE(ThrowToStick());
  EXPECT_EQ(Sounding("guitarTheme"), 1) << "one loop across throws";

  Use(0);
  EXPECT_EQ(Sounding("guitarTheme"), 0);
  EXPECT_EQ(Sounding("mainTheme"), 1);
  EXPECT_FALSE(Music().needPlayGuitarTheme);
}

// One music loop at a time through a golden rush; a reset forgets the wish, music on or off.
TEST_F(EffectWeaponsTest, AGoldenRushPlaysAloneAndTheGuitarComesBackAfterIt) {
  Use(kGuitar);
  ASSERT_TRUE(ThrowToStick());
  Music().PlayGoldenRushTheme(true, false);
  EXPECT_EQ(Sounding("goldenRushTheme"), 1);
  EXPECT_EQ(Sounding("mainTheme"), 0) << "no main theme under the rush";
  EXPECT_EQ(Sounding("guitarTheme"), 0);
  // Ending the rush picks the loop to return to: the guitar, since its weapon is still in use, and
  // not the main theme.
  Music().PlayGoldenRushTheme(false, false);
  EXPECT_EQ(Sounding("goldenRushTheme"), 0);
  EXPECT_EQ(Sounding("guitarTheme"), 1);
  EXPECT_EQ(Sounding("mainTheme"), 0);

  // Music goes off before the weapon change, so no guitar loop is sounding when the reset comes.
  // needPlayGuitarTheme has to be cleared all the same, or the guitar would return once music is
  // on again.
  Manager().DataU1().music = false;
  Music().SwapGameMusic(false);
  Use(0);
  EXPECT_FALSE(Music().needPlayGuitarTheme) << "the reset forgot the wish with music off";
  Manager().DataU1().music = true;
  Music().SwapGameMusic(true);
  // A short rush serves as the probe: its end makes the controller choose a theme, and a leftover
  // wish would show as the guitar.
  Music().PlayGoldenRushTheme(true, false);
  Music().PlayGoldenRushTheme(false, false);
  EXPECT_EQ(Sounding("guitarTheme"), 0);
  EXPECT_EQ(Sounding("mainTheme"), 1);
}

TEST_F(EffectWeaponsTest, TheToucanCriesOnTheFirstThrowAfterAResetOnly) {
  Use(kToucan);
  ASSERT_TRUE(ThrowToStick());
  EXPECT_TRUE(Part<thunk::TucanControl>().run);
  EXPECT_EQ(Sounding("tukanCry"), 0) << "the stick stopped the cry";
  EXPECT_TRUE(Triggered("fly"));
  EXPECT_TRUE(Triggered("hit"));
  // The result is dropped on purpose: reading the list empties it, so the cry of the first throw
  // cannot count against the second.
  Played();
  Swipe(100, 450);
  EXPECT_FALSE(Has(Played(), "tukanCry")) << "silent until the next reset";
  // The first throw already logged fly, so the last entry is compared to prove that the second
  // throw sent it again.
  EXPECT_EQ(Anim().TriggerLog().back(), "fly");
  UntilLanded();
  EventManager::SwitchMode(thunk::GameMode::Meditation);
  Frames(3);
  EXPECT_FALSE(Part<thunk::TucanControl>().run);
}

// The animated weapons close for a strong Meditation rise and open at its top; a reset sent
// at rest must not linger and undo the next close.
TEST_F(EffectWeaponsTest, AnAnimatedWeaponClosesForAStrongMeditationThrowAndOpensAtTheTop) {
  for (int weapon : {kToucan, 59, 77}) {
    Use(weapon);
    EventManager::Restart();
    Frames(2);
    events.clear();
    Swipe(100, 560);
    Frames(2);
    EXPECT_EQ(Anim().CurrentStateName(), "Closed") << Weapon().name;
    for (int i = 0; i < 120 && Anim().CurrentStateName() == "Closed"; ++i) Frames(1);
    EXPECT_NE(Anim().CurrentStateName(), "Closed") << Weapon().name << " opens at the top";
    UntilLanded();
    Frames(60);
  }
}

TEST_F(EffectWeaponsTest, TheFlamethrowerBurnsFromItsFirstStickAndSmokesWhenLostBurning) {
  Use(kFlamethrower);
  EXPECT_FALSE(Child("Flame")->ActiveSelf());
  ASSERT_TRUE(ThrowToStick());
  const auto keys = Played();
  EXPECT_TRUE(Has(keys, "flamethrowerStart"));
  EXPECT_EQ(Sounding("flamethrowerFire"), 1);
  EXPECT_TRUE(Child("Flame")->ActiveSelf());
  events.clear();
  Swipe(100, 450);
  EXPECT_TRUE(Child("Flame")->ActiveSelf()) << "the flame burns in flight";
  UntilLanded();

  float force = 50;
  // Raising the swipe and the loss directly makes the loss certain, where a real throw might
  // stick.
  EventManager::KnifeSwiped(force);
  EventManager::GameOver(&engine::Collider::Empty());
  EXPECT_TRUE(Child("FailSmoke")->ActiveSelf());
  EXPECT_FALSE(Child("Flame")->ActiveSelf());
  EXPECT_EQ(Sounding("flamethrowerFire"), 0);
  EventManager::KnifeSwiped(force);
  EXPECT_FALSE(Child("FailSmoke")->ActiveSelf()) << "the next swipe clears the smoke";
}

TEST_F(EffectWeaponsTest, TheBayonetRifleFiresAtTheTopOfAStrongMeditationThrowOnly) {
  Use(kBayonetRifle);
  auto& rifle = Part<thunk::GunBayonetControl>();
  Swipe(100, 400);  // below its animStep
  UntilLanded();
  EXPECT_FALSE(Triggered("fire"));

  Frames(40);
  EventManager::Restart();
  Frames(2);
  Played();
  events.clear();
  Swipe(100, 560);
  ASSERT_FALSE(Triggered("fire")) << "not while it rises";
  for (int i = 0; i < 120 && !Triggered("fire"); ++i) Frames(1);
  ASSERT_TRUE(Triggered("fire"));
  EXPECT_LE(rifle.rig->Velocity().y, 0.5f) << "at the top of its arc";
  Frames(3);
  EXPECT_TRUE(Has(Played(), "bayonetShot")) << "its animation called Fire";
  EXPECT_TRUE(Child("MuzzleFlash")->ActiveSelf());
  EXPECT_TRUE(Child("Cartridges")->ActiveSelf());
  // Counted from the trigger, 3 + 62 = 65 frames are about 1.08 s: past the flash's 1 s and short
  // of the cartridges' 2 s. The 60 frames after that make 125, about 2.08 s, which is past both.
  Frames(62);
  EXPECT_FALSE(Child("MuzzleFlash")->ActiveSelf()) << "gone after 1 s";
  EXPECT_TRUE(Child("Cartridges")->ActiveSelf());
  Frames(60);
  EXPECT_FALSE(Child("Cartridges")->ActiveSelf()) << "gone after 2 s";
}

TEST_F(EffectWeaponsTest, AWeaponsOwnSoundAndFrostLastWhileItIsTheCurrentOne) {
  Use(kWand);
  EXPECT_EQ(Sounding("wandIdle"), 1);
  Use(kIcePick);
  EXPECT_EQ(Sounding("wandIdle"), 0);
  EXPECT_TRUE(Child("Frost")->ActiveSelf());
  engine::GameObject* frost = Child("Frost");
  Use(0);
  EXPECT_FALSE(frost->ActiveSelf());
}

TEST_F(EffectWeaponsTest, TheKatanaSingsOneStickInFiveWhileMusicIsOn) {
  Use(kKatana);
  // The stick's own sound plays first, so the song is the last key when it is sung.
  auto sings = [&](int sticks) {
    int n = 0;
    for (int i = 0; i < sticks; ++i) {
      // The stick is raised directly, without a throw, so many can be tried at no cost in physics
      // frames.
      EventManager::KnifeThrusted({}, false);
      n += thunk::SoundManager::LastPlayed() == "katanaSong";
    }
    return n;
  };
  const int sung = sings(200);
  // One in five of 200 is 40 on average. The limits let 21 to 64 pass, more than three standard
  // deviations (about 5.7) either way, so chance rarely fails the test, while a song at every
  // stick or at none does.
  EXPECT_GT(sung, 20);
  EXPECT_LT(sung, 65);
  Manager().DataU1().music = false;
  EXPECT_EQ(sings(50), 0);
}

TEST_F(EffectWeaponsTest, TheGlowBladesHumStaysWithinItsRangeAndIsPutBack) {
  Use(kGlowBlade);
  auto& hum = Part<thunk::lightsaber>();
  auto* line = Child("GlowCore")->GetComponent<engine::LineRenderer>();
  float lowest = 0;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    ASSERT_GE(hum.textureOffset, -10);
    ASSERT_LE(hum.textureOffset, 0);
    EXPECT_FLOAT_EQ(line->TextureOffset().x, hum.textureOffset);
    lowest = std::min(lowest, hum.textureOffset);
  }
  // The range check would also hold for an offset that never moved; a lowest value under -9.9
  // shows that it ran almost the full way from 0 to -10.
  EXPECT_LT(lowest, -9.9f) << "it wrapped round";
  Use(0);
  // line was taken before the change and still points at the glow blade's core, whose offset must
  // be back at 0.
  EXPECT_EQ(line->TextureOffset().x, 0);
}

}  // namespace
