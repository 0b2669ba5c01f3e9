// The collectible coin with real physics in the main scene: which parts collect it, what it
// pays and when, and how it goes back to its owner's pool.
#include <gtest/gtest.h>

#include <algorithm>

#include "../play/PlayFixture.h"
#include "core/hub/ServiceProvider.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "props/CoinControl.h"
#include "progression/DailyQuestsControl.h"

namespace {

class CoinTest : public test::PlayTest {
 protected:
  void SetUp() override { BootIntoPlay(); }

  thunk::EndlessGeneration& Endless() { return *thunk::ServiceProvider::EndlessGeneration(); }

  // Takes an Endless coin from its pool and places it at pos, out of the hidden Endless
  // level so it shows in the current mode.
  thunk::CoinControl* Place(engine::Vector3 pos) {
    engine::Transform* coin = Endless().endlessCoinsPool.Take();
    if (!coin) return nullptr;
    Endless().activePoolEndless.push_back(coin);
    coin->SetParent(nullptr);
    coin->SetPosition(pos);
    coin->GetGameObject().SetActive(true);
    return coin->GetGameObject().GetComponent<thunk::CoinControl>();
  }

  // A weightless probe with one tagged sphere that flies through pos from the left.
  void Probe(const std::string& tag, engine::Vector3 pos) {
    engine::GameObject* probe = world.CreateGameObject("Probe");
    probe->SetActive(false);
    probe->tag = tag;
    probe->GetTransform().SetPosition(pos + engine::Vector3{-6, 0, 0});
    auto* body = probe->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false});
    probe->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.4f});
    probe->SetActive(true);
    body->SetVelocity({30, 0, 0});
  }

  int Coins() { return Manager().Coins(); }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
  // Frames until the coin has gone (at most n).
  void UntilHidden(thunk::CoinControl* coin, int n = 120) {
    for (int i = 0; i < n && coin->GetGameObject().ActiveSelf(); ++i) Frames(1);
  }
};

TEST_F(CoinTest, OnlyWeaponPartsCollectIt) {
  const struct { const char* tag; bool collects; } cases[] = {
      {"Blade", true}, {"NonHitBlade", true}, {"Handle", true}, {"Untagged", false}, {"TurnTrigger", false}};
  float y = 30;
  for (const auto& c : cases) {
    thunk::CoinControl* coin = Place({-30, y, 0});
    ASSERT_NE(coin, nullptr);
    Probe(c.tag, {-30, y, 0});
    Frames(20);
    EXPECT_EQ(coin->Taken(), c.collects) << c.tag;
    y += 6;
  }
  EXPECT_EQ(Quests().Steps(6), 3) << "one Endless coin step per collected coin";
}

TEST_F(CoinTest, ThrownKnifeCollectsItAndItPaysWithTheMultipliersAtTheFlightsEnd) {
  input->Queue({engine::InputEventType::Down, 0, {540, 1400}, {}});
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    input->Queue({engine::InputEventType::Drag, 0, {540 + 100.0f * i / 6, 1400 - 450.0f * i / 6}, {}});
    Frames(1);
  }
  input->Queue({engine::InputEventType::Up, 0, {640, 950}, {}});
  Frames(3);
  // Ahead of the flying knife, on its path.
  engine::Rigidbody* body = Knife().GetGameObject().GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  const engine::Vector3 ahead = Knife().GetTransform().Position() + body->Velocity() * 0.12f;
  thunk::CoinControl* coin = Place(ahead);
  ASSERT_NE(coin, nullptr);
  const int before = Coins();
  for (int i = 0; i < 30 && !coin->Taken(); ++i) Frames(1);
  ASSERT_TRUE(coin->Taken()) << "the knife passed through the coin";
  Frames(2);
  EXPECT_EQ(Coins(), before) << "nothing is paid before the flight ends";
  // The multipliers change mid-flight: the ones at the end count.
  Play().coinsMultiplier = 3;
  Manager().ProfessionalClubActivated = true;
  UntilHidden(coin);
  EXPECT_EQ(Coins(), before + 9);
  engine::Transform* t = &coin->GetTransform();
  EXPECT_EQ(std::count(Endless().endlessCoinsPool.free.begin(), Endless().endlessCoinsPool.free.end(), t), 1);
  EXPECT_EQ(std::count(Endless().activePoolEndless.begin(), Endless().activePoolEndless.end(), t), 0);
}

TEST_F(CoinTest, HandedBackOnceAndCollectableAgainAtScaleOne) {
  thunk::CoinControl* coin = Place({-30, 30, 0});
  Probe("Blade", {-30, 30, 0});
  Frames(14);
  ASSERT_TRUE(coin->Taken());
  EXPECT_GT(coin->GetTransform().LocalScale().x, 1.01f) << "it swells";
  const int before = Coins();
  UntilHidden(coin);
  EXPECT_EQ(Coins(), before + 1);
  // A late hand-back of a coin already free (a recycling pass got it first) lists it once.
  engine::Transform* t = &coin->GetTransform();
  Endless().RemoveCoin(t);
  const size_t free = Endless().endlessCoinsPool.free.size();
  EXPECT_EQ(std::count(Endless().endlessCoinsPool.free.begin(), Endless().endlessCoinsPool.free.end(), t), 1);

  // The pool hands out the others first: cycle them to the back until this one is first.
  for (size_t i = 0; i < free && Endless().endlessCoinsPool.free.front() != t; ++i)
    Endless().endlessCoinsPool.Return(Endless().endlessCoinsPool.Take());
  ASSERT_EQ(Place({-30, 40, 0}), coin);
  EXPECT_FLOAT_EQ(coin->GetTransform().LocalScale().x, 1);
  EXPECT_FALSE(coin->Taken());
  Probe("Handle", {-30, 40, 0});
  Frames(14);
  EXPECT_TRUE(coin->Taken());
  UntilHidden(coin);
  EXPECT_EQ(Coins(), before + 2);
}

TEST_F(CoinTest, HiddenMidFlightPaysNothingAndAFightCoinHidesAfterPaying) {
  thunk::CoinControl* coin = Place({-30, 30, 0});
  Probe("Blade", {-30, 30, 0});
  Frames(14);
  ASSERT_TRUE(coin->Taken());
  const int before = Coins();
  coin->GetGameObject().SetActive(false);
  Frames(120);
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(Endless().endlessCoinsPool.Contains(&coin->GetTransform())) << "the owner that hid it keeps it";

  // A Fight coin has no owner: it pays, then hides itself.
  thunk::CoinControl* fight = Place({-30, 40, 0});
  fight->GetGameObject().SetActive(false);
  fight->coinsType = thunk::CoinsType::Fight;
  fight->cost = 5;
  fight->GetGameObject().SetActive(true);
  Probe("NonHitBlade", {-30, 40, 0});
  Frames(14);
  ASSERT_TRUE(fight->Taken());
  UntilHidden(fight);
  EXPECT_FALSE(fight->GetGameObject().ActiveSelf());
  EXPECT_EQ(Coins(), before + 5);
  Frames(60);
  EXPECT_EQ(Coins(), before + 5);
}

}  // namespace
