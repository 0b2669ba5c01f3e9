// Fight coins and wires on the levels of the main scene: the player's weapon takes a coin
// (flight, pay with the weapon's and the club's multipliers, quest), the opponent's shrinks
// it unpaid, a second touch or a collider that is no weapon part does nothing, a level hidden
// mid-flight pays nothing; a wire sparks every 5 s while shown.
#include <gtest/gtest.h>

#include <functional>

#include "BotsFixture.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "modes/fight/FightCabelWireControl.h"
#include "modes/fight/FightCoinsControl.h"

namespace {

// Boots a level, hands colliders straight to OnTriggerEnter instead of waiting for physics, then
// steps frames and compares coins, quest steps and sparks with readings taken beforehand. Tagged
// finds the collider depth first, a node's own components before its children, and gives null when
// the subtree has none. Coin looks in the current level, so a level must be booted before it is
// called.
engine::Collider* Tagged(engine::Transform& root, const char* tag) {
  for (const auto& c : root.GetGameObject().Components())
    if (auto* col = dynamic_cast<engine::Collider*>(c.get()); col && col->CompareTag(tag)) return col;
  for (engine::Transform* child : root.Children())
    if (engine::Collider* col = Tagged(*child, tag)) return col;
  return nullptr;
}

class FightCoinsTest : public test::BotsTest {
 protected:
  // The current level must have a coin `i`: neither the child nor its component is checked.
  thunk::FightCoinsControl& Coin(int i = 0) {
    engine::Transform* t = Fight().CurrentLevel()->level->GetTransform().Find("FightCoin" + std::to_string(i));
    return *t->GetGameObject().GetComponent<thunk::FightCoinsControl>();
  }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
};

TEST_F(FightCoinsTest, ThePlayersWeaponTakesACoinThatPaysWithBothMultipliersWhenItsFlightEnds) {
  BootIntoFight(4);
  thunk::FightCoinsControl& coin = Coin();
  // The 45 paid below rests on this cost: 5 x 3 for the weapon x 3 for the club.
  ASSERT_EQ(coin.cost, 5);
  Play().coinsMultiplier = 3;
  Manager().ProfessionalClubActivated = true;
  engine::Collider* blade = Tagged(Knife().GetTransform(), "Blade");
  ASSERT_NE(blade, nullptr);
  // Both fighters' blades carry the tag "Blade"; the layer tells them apart, and the next test
  // asserts that the bot's is not 11.
  ASSERT_EQ(blade->GetGameObject().layer, 11);
  const int coins = Manager().Coins();
  const int quests = Quests().Steps(24);
  coin.OnTriggerEnter(*blade);
  coin.OnTriggerEnter(*blade);  // a second touch in flight
  EXPECT_EQ(Quests().Steps(24), quests + 1);
  Frames(10);
  EXPECT_GT(coin.GetTransform().LocalScale().x, 1.0f) << "it grows in flight";
  EXPECT_EQ(Manager().Coins(), coins) << "paid when the flight ends";
  Frames(60);
  EXPECT_EQ(Manager().Coins(), coins + 45);
  EXPECT_EQ(coin.paid, 45);
  EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
}

TEST_F(FightCoinsTest, TheOpponentsTouchShrinksACoinUnpaidAndOtherCollidersPassThrough) {
  BootIntoFight(4);
  thunk::FightCoinsControl& coin = Coin();
  engine::Collider* platform = PlatformCollider(1);
  // Touched first, while the coin is still free, so that the bot's blade afterwards meets an
  // untaken coin.
  coin.OnTriggerEnter(*platform);
  EXPECT_FALSE(coin.Taken()) << "a platform is no weapon part";
  engine::Collider* botBlade = Tagged(Bot().GetTransform(), "Blade");
  ASSERT_NE(botBlade, nullptr);
  ASSERT_NE(botBlade->GetGameObject().layer, 11);
  const int coins = Manager().Coins();
  const int quests = Quests().Steps(24);
  coin.OnTriggerEnter(*botBlade);
  EXPECT_TRUE(coin.Taken());
  Frames(40);
  EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
  EXPECT_EQ(Manager().Coins(), coins);
  EXPECT_EQ(Quests().Steps(24), quests);
  EXPECT_EQ(coin.paid, 0);
}

TEST_F(FightCoinsTest, ALevelHiddenMidFlightPaysNothingAndShowsTheCoinFreeAgain) {
  BootIntoFight(4);
  thunk::FightCoinsControl& coin = Coin();
  const int coins = Manager().Coins();
  coin.OnTriggerEnter(*Tagged(Knife().GetTransform(), "Blade"));
  Frames(10);
  // Hides the level 10 frames into the flight. The 120 frames that follow outlast the 70 in which
  // the first test's coin is paid, so a payment that survived the hiding would show.
  Fight().ResetGenerator();
  Frames(120);
  EXPECT_EQ(Manager().Coins(), coins);
  Fight().SetCurlevel(4);
  Fight().GenerateStart();
  Frames(1);
  EXPECT_TRUE(coin.GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(coin.Taken());
  EXPECT_EQ(coin.GetTransform().LocalScale(), engine::Vector3::One());
}

TEST_F(FightCoinsTest, AWireSparksFiveAndTenSecondsAfterItShowsAndNeverWhileHidden) {
  BootIntoFight(6);
  engine::Transform* t = Fight().CurrentLevel()->level->GetTransform().Find("FightWire0");
  ASSERT_NE(t, nullptr);
  thunk::FightCabelWireControl& wire = *t->GetGameObject().GetComponent<thunk::FightCabelWireControl>();
  ASSERT_NE(wire.ps.Get(), nullptr);
  // Hiding and showing the level again restarts the wire's 5 s, so the frames spent booting do not
  // count.
  Fight().ResetGenerator();
  Fight().SetCurlevel(6);
  Fight().GenerateStart();
  const int at = wire.sparks;
  Frames(290);  // 4.9 s
  EXPECT_EQ(wire.sparks, at);
  // At 59 frames a second, 302 frames are 5.1 s; the 295 below make 597, or 10.1 s, just past the
  // second spark.
  Frames(12);
  EXPECT_EQ(wire.sparks, at + 1);
  EXPECT_TRUE(wire.ps->IsPlaying());
  Frames(295);
  EXPECT_EQ(wire.sparks, at + 2);
  Fight().ResetGenerator();
  // Nearly 12 s, long enough for two more sparks if a hidden wire kept counting.
  Frames(700);
  EXPECT_EQ(wire.sparks, at + 2) << "hidden";
}

}  // namespace
