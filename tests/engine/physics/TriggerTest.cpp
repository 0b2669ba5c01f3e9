#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace {

using engine::Rigidbody;
using engine::Vector3;

class TriggerTest : public test::PhysicsTest {
 protected:
  // A platform's trigger volume: a static trigger box around (0, 0, 0).
  engine::GameObject* Volume(const std::string& name = "Volume", Vector3 pos = {}) {
    auto* g = Box(name, pos, {2, 2, 2}, nullptr, true);
    g->AddComponent<test::ContactRecorder>(&log);
    return g;
  }
};

TEST_F(TriggerTest, KinematicBodyMovedThroughATriggerEntersAndExitsOnce) {
  Volume();
  auto* mover = Box("Mover", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(mover, {.isKinematic = true});
  for (int i = 0; i <= 100; ++i) {
    mover->GetTransform().SetPosition({-5 + 0.1f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter - Mover @Volume", "TriggerExit - Mover @Volume"}));
}

// Pairs whose sides keep still keep their last result; moving either side tests them anew.
// The moves keep the bounding boxes overlapping, so only the shapes' own test can part them:
// a turned cube whose corner points at the volume's corner, a little off it.
TEST_F(TriggerTest, RestingPairHearsStayEveryStepUntilEitherSideMovesOff) {
  struct Case {
    const char* name;
    bool moveVolume;
    Vector3 off;
  };
  for (const Case c : {Case{"the kinematic body moves off", false, {1.3f, 1.3f, 0}},
                       Case{"the volume moves off", true, {1.3f, 1.3f, 0}}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto* volume = Volume();
    volume->GetComponent<test::ContactRecorder>()->withStay = true;
    auto* mover = Box("Mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    mover->GetTransform().SetEulerAngles({0, 0, 45});
    Body(mover, {.isKinematic = true});
    Steps(30);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "TriggerEnter - Mover @Volume");
    EXPECT_EQ(std::count(log.begin(), log.end(), "TriggerStay - Mover @Volume"), 29);
    log.clear();
    (c.moveVolume ? volume : mover)->GetTransform().SetPosition(c.off);
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerExit - Mover @Volume"}));
    log.clear();
    (c.moveVolume ? volume : mover)->GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter - Mover @Volume"}));
    world.Destroy(volume);
    world.Destroy(mover);
    Steps(1);
  }
}

// Each part of a compound body moved through a volume enters once, stays every step it is
// inside and exits once, whether the body is kinematic or thrown.
TEST_F(TriggerTest, PartsOfACompoundBodyStayInsideAVolumeEveryStepTheyOverlapIt) {
  for (const bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "thrown");
    log.clear();
    auto* volume = Volume();
    volume->GetComponent<test::ContactRecorder>()->withStay = true;
    auto* weapon = world.CreateGameObject("Weapon");
    weapon->GetTransform().SetPosition({-4, 0, 0});
    Box("Blade", {0.3f, 0, 0}, {0.6f, 0.2f, 0.2f}, &weapon->GetTransform());
    Box("Handle", {-0.3f, 0, 0}, {0.6f, 0.3f, 0.3f}, &weapon->GetTransform());
    Rigidbody* rb = Body(weapon, {.useGravity = false, .isKinematic = kinematic});
    if (!kinematic) rb->SetVelocity({10, 0, 0});
    for (int i = 0; i < 40; ++i) {
      if (kinematic) weapon->GetTransform().SetPosition({-4 + 0.2f * static_cast<float>(i), 0, 0});
      Steps(1);
    }
    for (const std::string part : {"Blade", "Handle"}) {
      SCOPED_TRACE(part);
      std::vector<std::string> heard;
      for (const auto& line : log)
        if (line.find(" " + part + " ") != std::string::npos) heard.push_back(line.substr(0, line.find(' ')));
      ASSERT_GE(heard.size(), 3u);
      EXPECT_EQ(heard.front(), "TriggerEnter");
      EXPECT_EQ(heard.back(), "TriggerExit");
      EXPECT_EQ(std::count(heard.begin(), heard.end(), "TriggerStay"), static_cast<long>(heard.size() - 2));
    }
    world.Destroy(volume);
    world.Destroy(weapon);
    Steps(1);
  }
}

TEST_F(TriggerTest, TriggerChildOfAThrownBodyCrossesAStaticTrigger) {
  Volume();
  // The weapon's arming trigger rides on a child of the thrown body.
  auto* weapon = Box("Weapon", {0, 0, 0}, {0.2f, 1, 0.2f});
  auto* height = Box("HeightTrigger", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, &weapon->GetTransform(), true);
  height->tag = "HeightTrigger";
  height->AddComponent<test::ContactRecorder>(&log);
  Rigidbody* rb = Body(weapon, {.isKinematic = true});
  auto expectInside = [&] {
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter - Weapon @Volume", "TriggerEnter - HeightTrigger @Volume",
                                        "TriggerEnter - Volume @HeightTrigger"}));
  };
  auto throwAndExpectExit = [&] {
    log.clear();
    rb->SetIsKinematic(false);
    rb->AddForce(Vector3{0, 12, 0} * rb->Mass(), engine::ForceMode::Impulse);
    Steps(30);
    EXPECT_EQ(log, (std::vector<std::string>{"TriggerExit - HeightTrigger @Volume", "TriggerExit - Volume @HeightTrigger",
                                        "TriggerExit - Weapon @Volume"}));
  };
  Steps(2);
  expectInside();
  throwAndExpectExit();

  // Put back on the platform (a restart writes the transform): inside again, and leaving
  // again on the next throw.
  log.clear();
  rb->SetIsKinematic(true);
  weapon->GetTransform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Identity());
  Steps(1);
  expectInside();
  throwAndExpectExit();
}

TEST_F(TriggerTest, DynamicBodyFallsThroughATriggerAndTriggersMeetTriggers) {
  Volume();
  auto* drop = Box("Drop", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  Body(drop);
  auto* marker = Box("Marker", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, nullptr, true);  // a trigger on a kinematic body
  Body(marker, {.isKinematic = true});
  Steps(60);
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter - Drop @Volume", "TriggerExit - Drop @Volume"}));
  log.clear();
  marker->GetTransform().SetPosition({0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter - Marker @Volume"}));
}

TEST_F(TriggerTest, DisablingOrDeactivatingInsideTheVolumeReportsExit) {
  Volume();
  auto* a = Box("A", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(a, {.isKinematic = true});
  auto* b = Box("B", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  Body(b, {.isKinematic = true});
  Steps(1);
  ASSERT_EQ(log.size(), 2u);
  log.clear();
  a->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerExit - A @Volume"}));
  log.clear();
  b->SetActive(false);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerExit - B @Volume"}));
  log.clear();
  a->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  b->SetActive(true);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"TriggerEnter - A @Volume", "TriggerEnter - B @Volume"}));
}

TEST_F(TriggerTest, SwitchingTriggerFlagAtRunTimeTurnsOverlapIntoContact) {
  Floor();
  auto* crate = Box("Crate", {0, 0.5f, 0});
  crate->AddComponent<test::ContactRecorder>(&log);
  auto* collider = crate->GetComponent<engine::BoxCollider>();
  collider->SetIsTrigger(true);
  Body(crate);
  Steps(40);
  EXPECT_LT(crate->GetTransform().Position().y, -1);  // a trigger falls through
  collider->SetIsTrigger(false);
  crate->GetTransform().SetPosition({0, 1, 0});
  crate->GetComponent<Rigidbody>()->SetVelocity({});
  Steps(60);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(log.back(), "CollisionEnter Crate Floor @Crate");
}

// Destroys the other object as soon as it enters; records what it hears after that.
struct Destroyer : engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::Collider& other) override {
    log->push_back("enter " + other.GetGameObject().name);
    GetWorld().Destroy(&other.GetGameObject());
  }
  void OnTriggerExit(engine::Collider& other) override { log->push_back("exit " + other.GetGameObject().name); }
};

// Counts callbacks; a destroyed one must never be reached.
struct Victim : engine::Component {
  int* calls = nullptr;
  void OnTriggerEnter(engine::Collider&) override { ++*calls; }
  void OnTriggerExit(engine::Collider&) override { ++*calls; }
};

TEST_F(TriggerTest, CallbacksNeverReachADestroyedObject) {
  auto* volume = Box("Volume", {}, {2, 2, 2}, nullptr, true);
  volume->AddComponent<Destroyer>()->log = &log;
  int victimCalls = 0;
  auto* coin = Box("Coin", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
  coin->AddComponent<Victim>()->calls = &victimCalls;
  Body(coin, {.isKinematic = true});
  Steps(1);
  coin->GetTransform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(victimCalls, 0);  // already on its way out when its side's turn came
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Coin"}));  // no exit with a dead collider
  EXPECT_EQ(victimCalls, 0);
  EXPECT_EQ(physics->ColliderCount(), 1);
}

TEST(EmptyColliderTest, PlaceholderBelongsToNoObject) {
  engine::Collider& empty = engine::Collider::Empty();
  EXPECT_FALSE(empty.HasObject());
  EXPECT_FALSE(empty.CompareTag("Untagged"));
  EXPECT_EQ(empty.AttachedRigidbody(), nullptr);
  EXPECT_EQ(&empty, &engine::Collider::Empty());
  engine::Ref<engine::Collider> ref(&empty);
  EXPECT_TRUE(ref);
}

}  // namespace
