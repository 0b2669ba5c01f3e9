// The Boom mode in the whole scene with real physics: every shipped level keeps the scene
// rules and stays put when woken, the TNT blast wins and the win window pays, the attempts,
// the wait for rest, the breakables' stages and the TNT's triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../play/PlayFixture.h"
#include "core/EventManager.h"
#include "core/records/PlayerDataU7.h"
#include "doubles/RecordingAchivmentsManager.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "modes/boom/BoomBoxControl.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/boom/BoomShelfControl.h"
#include "modes/boom/BoomTNTControl.h"
#include "modes/boom/IBoomCrashedObjects.h"
#include "platform/RecordingAnalyticsDevice.h"
#include "progression/DailyQuestsControl.h"

namespace {

using thunk::BoomGeneration;

class BoomRoundTest : public test::PlayTest {
 protected:
  BoomRoundTest() : analytics(Platform().Install<thunk::platform::RecordingAnalyticsDevice>()) {}
  void SetUp() override { BootIntoPlay(); }
  thunk::platform::RecordingAnalyticsDevice& analytics;

  BoomGeneration& Boom() { return *thunk::ServiceProvider::BoomGeneration(); }
  // Boom on the given level, settled for a few frames.
  void Enter(int level) {
    Manager().DataU7().boomLevel = level;
    Manager().SetNewMode(thunk::GameMode::Boom);
    Frames(10);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 59))); }
  const thunk::BoomLevelsData& Data() { return Boom().boomLevelsData.at(static_cast<size_t>(Boom().Curlevel())); }
  template <class T>
  T* First() {
    for (thunk::IBoomCrashedObjects* c : Data().crashedObjects)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  test::RecordingDailyQuestsControl& Quests() {
    return Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  }
};

// Direct children of every level object at local zero and identity, one TNT and one shadow
// plane a level; woken and left alone for 10 s no body moves 0.1 units, the TNT stays quiet
// and all are asleep again.
TEST_F(BoomRoundTest, EveryLevelKeepsTheRulesAndStaysPutWhenWoken) {
  ASSERT_EQ(Boom().LevelCount(), 12);
  for (int level = 0; level < Boom().LevelCount(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    Enter(level);
    const thunk::BoomLevelsData& data = Data();
    ASSERT_NE(data.explosionTransform, nullptr);
    ASSERT_NE(data.shadowPlaneGo, nullptr);
    ASSERT_NE(data.dynamiteAnimator, nullptr);
    int bodies = 0;
    std::vector<std::pair<engine::Rigidbody*, engine::Vector3>> start;
    for (const thunk::BoomObject& object : data.boomObjects) {
      for (engine::Transform* part : object.transform->Children()) {
        EXPECT_EQ(part->LocalPosition(), engine::Vector3{}) << part->GetGameObject().name;
        EXPECT_EQ(part->LocalRotation(), engine::Quaternion::Identity()) << part->GetGameObject().name;
      }
      EXPECT_TRUE(object.transform->GetGameObject().GetComponent<engine::Rigidbody>() == nullptr)
          << "bodies only on the parts";
      for (engine::Rigidbody* body : object.rigidbodys) {
        ++bodies;
        if (!body->GetGameObject().ActiveInHierarchy()) continue;
        body->WakeUp();
        start.emplace_back(body, body->GetTransform().Position());
      }
    }
    EXPECT_LE(bodies, 60);
    Seconds(10);
    for (const auto& [body, at] : start)
      EXPECT_LT((body->GetTransform().Position() - at).Magnitude(), 0.1f) << body->GetGameObject().name;
    EXPECT_FALSE(Boom().AlreadyExploded()) << "the TNT stays quiet";
    for (const auto& [body, at] : start) EXPECT_TRUE(body->IsSleeping()) << body->GetGameObject().name;
  }
}

// The TNT's blast: "Action" at once, 1 s later the bodies in its radius are pushed and the
// blast point and the shadow plane hide; 3 s on the win window shows the points and five
// times them; the plain button pays them, saves the next level, and a second press does
// nothing.
TEST_F(BoomRoundTest, BlastWinsAndThePlainRewardPaysOnce) {
  Enter(2);  // two boxes, a crate and the TNT
  const thunk::BoomLevelsData& data = Data();
  Boom().Explosion();
  Frames(1);
  ASSERT_FALSE(data.dynamiteAnimator->TriggerLog().empty());
  EXPECT_EQ(data.dynamiteAnimator->TriggerLog().back(), "Action");
  Boom().Explosion();  // a second trigger does nothing
  Seconds(1.05f);
  EXPECT_FALSE(data.explosionTransform->GetGameObject().ActiveSelf());
  EXPECT_FALSE(data.shadowPlaneGo->ActiveSelf());
  EXPECT_TRUE(Boom().HavedResult());
  EXPECT_EQ(Quests().Steps(28), 1) << "one TNT quest step";
  bool pushed = false;
  for (const thunk::BoomObject& object : data.boomObjects)
    for (engine::Rigidbody* body : object.rigidbodys)
      if (body->GetGameObject().ActiveInHierarchy() && body->Velocity().Magnitude() > 1) pushed = true;
  EXPECT_TRUE(pushed);

  Seconds(3.1f);
  ASSERT_TRUE(Boom().winRoundWindow->ActiveSelf());
  const int points = Manager().GetActualNumberStat();
  EXPECT_GT(points, 0) << "the blast broke the boxes";
  EXPECT_EQ(Boom().rewardCount->GetText(), std::to_string(points));
  EXPECT_EQ(Boom().adsRewardCount->GetText(), std::to_string(points * 5));
  const int coins = Manager().Coins();
  // The stage achievements at levels 3 and 4: the next round's level 3 unlocks the first.
  auto& achievements = Recorded<test::RecordingAchivmentsManager>(thunk::ServiceProvider::AchivmentsManager());
  achievements.targets = {{56, 3}, {57, 4}};
  analytics.Clear();
  Boom().ButtonNextRoundPlain();
  Boom().ButtonNextRoundPlain();
  EXPECT_EQ(Manager().Coins(), coins + points) << "paid once";
  EXPECT_EQ(Manager().DataU7().boomLevel, 3) << "one level on, not two";
  EXPECT_EQ(Manager().DataU7().maxBoomLevel, 3);
  EXPECT_TRUE(Boom().winRoundWindow->ActiveSelf()) << "on its way out";
  Frames(20);
  EXPECT_FALSE(Boom().winRoundWindow->ActiveSelf()) << "its exit animation hid it";
  ASSERT_EQ(analytics.Count("DKBoomModeWinLevels"), 1);
  const auto& event = analytics.Events().back();
  ASSERT_EQ(event.parameters.size(), 1u);
  EXPECT_EQ(event.parameters[0].name, "level");
  EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "3") << "the number of the level won";
  EXPECT_EQ(achievements.unlocked, std::vector<int>{56});
}

// 3 attempts, 6 with the upgrade; a lost throw spends one; with none left and everything at
// rest the round is lost at once, and the TNT during the wait still wins.
TEST_F(BoomRoundTest, AttemptsAndTheWaitForRest) {
  Enter(0);
  EXPECT_EQ(Play().BoomAttempt, 3);
  Manager().DataU7().attemptsPower = true;
  Boom().SetAttempts(0);
  EXPECT_EQ(Play().BoomAttempt, 6);
  Manager().DataU7().attemptsPower = false;
  Boom().SetAttempts(1);
  Boom().Attempted();
  EXPECT_EQ(Play().BoomAttempt, 0);
  Seconds(2);
  Boom().CheckAttempts();
  EXPECT_TRUE(Boom().HavedResult()) << "all at rest: lost at once";
  EXPECT_TRUE(Boom().gameOverWindow->ActiveSelf()) << "no video ready: game over";
  Boom().Attempted();
  EXPECT_EQ(Play().BoomAttempt, 0) << "a decided round spends nothing";

  Boom().ButtonGameOverRestart();
  EXPECT_EQ(Play().BoomAttempt, 3);
  EXPECT_FALSE(Boom().HavedResult());
  // Something keeps moving: the skip button after calculateResultTimer + 1 s, the TNT wins.
  Boom().SetAttempts(1);
  Boom().Attempted();
  engine::Rigidbody* body = Data().boomObjects.at(2).rigidbodys.at(0);
  // Flung away in the air: it keeps moving through the whole wait.
  body->WakeUp();
  body->SetUseGravity(false);
  body->GetTransform().SetPosition(body->GetTransform().Position() + engine::Vector3{0, 40, 0});
  body->SetVelocity({0, 0, 4});
  body->SetAngularVelocity({0, 3, 0});
  Frames(2);
  Boom().CheckAttempts();
  Seconds(static_cast<float>(Boom().calculateResultTimer) + 0.5f);
  EXPECT_FALSE(Boom().skipButtonGo->ActiveSelf());
  Seconds(0.8f);
  EXPECT_TRUE(Boom().skipButtonGo->ActiveSelf());
  Boom().Explosion();
  Seconds(1.1f);
  EXPECT_TRUE(Boom().HavedResult());
  EXPECT_FALSE(Boom().skipButtonGo->ActiveSelf());
  EXPECT_FALSE(Boom().gameOverWindow->ActiveSelf());
}

// A stick spends no attempt; with none left a swipe throws nothing; a level that keeps moving
// is lost by maxCalculateResultTimer + 1 s.
TEST_F(BoomRoundTest, AStickIsFreeNoneLeftThrowsNothingAndTheWaitGivesUp) {
  Enter(0);
  thunk::EventManager::KnifeThrusted(Knife().GetTransform().Position(), false);
  Seconds(1.2f);
  EXPECT_EQ(Play().BoomAttempt, 3) << "a stick costs none";

  Play().SetBoomAttempt(0);
  events.clear();
  const engine::Vector3 at = Knife().GetTransform().Position();
  Swipe(300, 300, 6, 30);
  EXPECT_TRUE(std::find(events.begin(), events.end(), "swiped") == events.end()) << "no throw";
  EXPECT_LT((Knife().GetTransform().Position() - at).Magnitude(), 0.01f);

  engine::Rigidbody* body = Data().boomObjects.at(2).rigidbodys.at(0);
  body->WakeUp();
  body->SetUseGravity(false);
  body->GetTransform().SetPosition(body->GetTransform().Position() + engine::Vector3{0, 40, 0});
  body->SetVelocity({0, 0, 4});
  body->SetAngularVelocity({0, 3, 0});
  Frames(2);
  Boom().CheckAttempts();
  Seconds(static_cast<float>(Boom().maxCalculateResultTimer) + 0.6f);
  EXPECT_FALSE(Boom().HavedResult()) << "still waiting";
  Seconds(0.6f);
  EXPECT_TRUE(Boom().HavedResult()) << "given up after maxCalculateResultTimer + 1 s";
  EXPECT_TRUE(Boom().gameOverWindow->ActiveSelf());
}

// The stages of a whole box and a whole shelf by damage, and where the points show.
TEST_F(BoomRoundTest, BreakablesFollowTheirStages) {
  Enter(3);  // a shelf over two posts, a box under it
  auto* box = First<thunk::BoomBoxControl>();
  auto* shelf = First<thunk::BoomShelfControl>();
  ASSERT_TRUE(box && shelf);
  using Box = thunk::BoomBoxControl::BoxStage;
  using Shelf = thunk::BoomShelfControl::ShelfStage;
  struct Case {
    float damage;
    Box box;
    bool boxShown;
    Shelf shelf;
  };
  const Case cases[] = {{1, Box::Broked, true, Shelf::Broked},
                        {3, Box::Crached, false, Shelf::Crached},
                        {10, Box::Full, false, Shelf::Crached},
                        {1.5f, Box::Broked, true, Shelf::Broked}};
  engine::Collider* boxCollider = box->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Collider>();
  engine::Collider* shelfCollider = shelf->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Collider>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    box->Restart();
    shelf->Restart();
    const bool weapon = c.damage != 10 && c.damage != 1.5f;
    box->Break(c.damage, weapon ? boxCollider : nullptr);
    shelf->Break(c.damage, weapon ? shelfCollider : nullptr);
    EXPECT_EQ(box->boxStage, c.box);
    EXPECT_EQ(box->GetTransform().GetChild(0)->GetGameObject().ActiveSelf() ||
                  box->GetTransform().GetChild(1)->GetGameObject().ActiveSelf(),
              c.boxShown);
    EXPECT_EQ(shelf->shelfStage, c.shelf);
  }
  // A bullet never touches a cracked box; a second light hit breaks it.
  box->Restart();
  box->Break(1, boxCollider);
  box->BulletBreak();
  EXPECT_FLOAT_EQ(box->health, 1);
  box->Break(1, boxCollider);
  EXPECT_EQ(box->boxStage, Box::Crached);
  // A medium weapon deals 1 or 3, never 2.
  int ones = 0, threes = 0;
  for (int i = 0; i < 40; ++i) {
    box->Restart();
    box->Break(2, boxCollider);
    (box->boxStage == Box::Broked ? ones : threes) += 1;
    EXPECT_TRUE(box->health == 1 || box->health == -1);
  }
  EXPECT_GT(ones, 5);
  EXPECT_GT(threes, 5);
  // The level reset makes them whole.
  Boom().ResetObjects(Boom().Curlevel());
  EXPECT_EQ(box->boxStage, Box::Full);
  EXPECT_EQ(shelf->shelfStage, Shelf::Full);
}

// The TNT at z 1.5 goes off at its first check; a flip marker's contact never sets it off.
TEST_F(BoomRoundTest, TntGoesOffOutOfItsBandAndNotForAFlipMarker) {
  Enter(0);
  engine::GameObject& charge = Data().explosionTransform->GetGameObject();
  auto* tnt = charge.GetComponent<thunk::BoomTNTControl>();
  ASSERT_NE(tnt, nullptr);
  engine::GameObject* marker = world.CreateGameObject("Marker");
  marker->tag = "TurnTrigger";
  auto* markerCollider = marker->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.isTrigger = true});
  tnt->OnTriggerEnter(*markerCollider);
  EXPECT_FALSE(Boom().AlreadyExploded());
  charge.SetActive(false);
  engine::Vector3 p = charge.GetTransform().Position();
  p.z = 1.5f;
  charge.GetTransform().SetPosition(p);
  charge.SetActive(true);
  Frames(1);
  EXPECT_TRUE(Boom().AlreadyExploded());
}

// A saved level outside the list reads as 0; the last level's prize sets it to 0 and keeps
// the best.
TEST_F(BoomRoundTest, SavedLevelOutsideTheListReadsAsZero) {
  Manager().DataU7().boomLevel = 40;
  EXPECT_EQ(Boom().Curlevel(), 0);
  Boom().SetCurlevel(Boom().LevelCount());
  EXPECT_EQ(Manager().DataU7().boomLevel, 0);
  Enter(Boom().LevelCount() - 1);
  Boom().Explosion();
  Seconds(4.2f);
  ASSERT_TRUE(Boom().winBattleWindow->ActiveSelf());
  EXPECT_EQ(Manager().DataU7().maxBoomLevel, Boom().LevelCount());
  Boom().ButtonTakeReward();
  EXPECT_EQ(Manager().DataU7().boomLevel, 0);
  EXPECT_EQ(Manager().DataU7().maxBoomLevel, Boom().LevelCount());
  Frames(20);
  EXPECT_FALSE(Boom().winBattleWindow->ActiveSelf());
}

}  // namespace

namespace {

// A swipe on the touch surface throws the weapon into the first level's TNT: the round is won
// within its attempts and the win window opens.
TEST_F(BoomRoundTest, AScriptedThrowSetsOffTheFirstLevelsTnt) {
  Enter(0);
  Frames(20);
  Swipe(300, 300, 6, 0);
  for (int i = 0; i < 59 * 3 && !Boom().AlreadyExploded(); ++i) Frames(1);
  ASSERT_TRUE(Boom().AlreadyExploded());
  EXPECT_GE(Play().BoomAttempt, 1) << "won within its attempts";
  Seconds(1.1f);
  EXPECT_TRUE(Boom().HavedResult());
  Seconds(3.1f);
  EXPECT_TRUE(Boom().winRoundWindow->ActiveSelf());
}

// The hardest swipes fly far past the level: the Boom floor still ends them as lost throws.
TEST_F(BoomRoundTest, AThrowFarPastTheLevelLandsOnTheFloorAsALoss) {
  for (const float dx : {-150.0f, 750.0f, 1400.0f}) {
    SCOPED_TRACE(dx);
    Enter(0);
    Frames(20);
    Swipe(dx, 2250, 6, 0);
    int frames = 0;
    while (Play().BoomAttempt == 3 && frames < 59 * 20) {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(Play().BoomAttempt, 2) << "the throw ended as a loss";
    Manager().SetNewMode(thunk::GameMode::Meditation);
    Frames(5);
  }
}

}  // namespace
