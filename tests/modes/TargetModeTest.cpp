// The Target mode in the whole scene: the target's moves by score, its new heights, the
// chest's fall, burst and prize under real physics, and the trunk's shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ScriptedDraws.h"
#include "progression/PrizeCostControl.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collision.h"
#include "modes/target/TargetChestControl.h"
#include "modes/target/TargetControl.h"
#include "modes/target/TargetGeneration.h"
#include "modes/target/TargetTreesTrunkControl.h"
#include "play/PlayFixture.h"
#include "scene/TargetBuilder.h"

namespace {

// A swipe that throws the weapon far over the tree.
constexpr float kFarDx = 900, kFarDy = 900;

// Plays the Target mode in the main scene and watches the drawn tree: its moving board, its
// hanging chest and its shaking trunk. Some tests raise the spawn and hit events directly and step
// frames, so that the number of hits is exact; one makes a real swipe. The accessors look the tree
// up afresh through the active pool, so they need the mode to be open with a tree drawn. Board and
// chest keep their state between rounds of a loop, which is why counters are compared as
// differences.
class TargetModeTest : public test::PlayTest {
 protected:
  // The scene has to be in play before the mode is switched; the frames after it let the new mode
  // settle.
  void SetUp() override {
    BootIntoPlay();
    Manager().SetNewMode(thunk::GameMode::Target);
    Frames(3);
  }
  thunk::TargetGeneration& Generation() { return *thunk::ServiceProvider::TargetGeneration(); }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // Throws when no tree is drawn, as after leaving the mode, instead of reading past the end of
  // the pool.
  engine::Transform* Tree() { return Generation().activePool.at(0); }
  thunk::TargetControl& Board() { return *Tree()->Find("Trunk/TargetBoard")->GetGameObject().GetComponent<thunk::TargetControl>(); }
  thunk::TargetChestControl& Chest() { return *Tree()->Find("Chest")->GetGameObject().GetComponent<thunk::TargetChestControl>(); }
  // Raises the hit event without a throw, so no physics decides whether the target was struck.
  void Hit() {
    int points = 1;
    thunk::EventManager::KnifeTarget(points);
  }
  // Steps frames until the chest bursts (at most n); returns whether it did.
  bool UntilOpen(int n = 600) {
    // Checks before it steps, so a chest that is already open costs no frames, and stepping stops
    // on the frame of the burst.
    for (int i = 0; i < n && !Chest().open; ++i) Frames(1);
    return Chest().open;
  }
};

TEST_F(TargetModeTest, TheWeaponStartsOnTheDrawnTreesSpawnPoint) {
  ASSERT_EQ(Generation().activePool.size(), 1u);
  // The drawn tree has left the pool, so one child of the target container is missing from it.
  EXPECT_EQ(Generation().targetPool.size(), static_cast<size_t>(Generation().target->ChildCount() - 1));
  // The first child of a tree is its spawn point.
  const engine::Vector3 spawn = Tree()->GetChild(0)->Position(), at = Knife().GetTransform().Position();
  EXPECT_NEAR(at.x, spawn.x, 1e-3f);
  EXPECT_TRUE(Generation().targetLight->GetGameObject().ActiveSelf());
  Manager().SetNewMode(thunk::GameMode::Meditation);
  Frames(2);
  EXPECT_TRUE(Generation().activePool.empty());
  // Leaving the mode gives the tree back, and the pool again holds as many trees as the container
  // has children.
  EXPECT_EQ(Generation().targetPool.size(), static_cast<size_t>(Generation().target->ChildCount()));
}

TEST_F(TargetModeTest, TheScoreChoosesASingleMoveOrALoopAtItsBandsSpeed) {
  thunk::TargetControl& board = Board();
  struct Case {
    int score;
    bool loop;
    float speed;
  };
  // Scores on both sides of a limit fix where the bands begin: 29 still makes a single move and 30
  // loops, 49 keeps the second speed and 50 takes the third. The 400 shows that the last band has
  // no upper end.
  const Case cases[] = {{0, false, 0},
                        {29, false, 0},
                        {30, true, board.speedAttempt2},
                        {49, true, board.speedAttempt2},
                        {50, true, board.speedAttempt3},
                        {100, true, board.speedAttempt4},
                        {150, true, board.speedAttempt5},
                        {400, true, board.speedAttempt5}};
  auto& quests = Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The score must be set before the spawn event, since the board chooses its move by the score
    // when the weapon spawns.
    Play().SetCurrentNumberStat(c.score);
    // The counters run on from case to case, so their values before the event are kept and the
    // differences checked.
    const int single = board.singleMoves, loops = board.loopMoves, aims = quests.Steps(44);
    const float before = board.GetTransform().LocalPosition().y;
    thunk::EventManager::KnifeSpawned(Knife().GetTransform().Position());
    EXPECT_EQ(board.singleMoves - single, c.loop ? 0 : 1);
    EXPECT_EQ(board.loopMoves - loops, c.loop ? 1 : 0);
    EXPECT_EQ(quests.Steps(44) - aims, c.loop ? 1 : 0) << "the aim-move quest counts loops";
    if (c.loop) {
      EXPECT_EQ(board.loopSpeed, c.speed);
    }
    Frames(60);
    EXPECT_NE(board.GetTransform().LocalPosition().y, before) << "it moved";
    const float y = board.GetTransform().LocalPosition().y;
    EXPECT_GE(y, board.start - 1e-3f);
    EXPECT_LE(y, board.height + 1e-3f);
    int points = 1;
    thunk::EventManager::KnifeTarget(points);
    // Read with no frame in between, so the board has to stop within the event itself and not on a
    // later frame.
    const float stopped = board.GetTransform().LocalPosition().y;
    Frames(5);
    EXPECT_EQ(board.GetTransform().LocalPosition().y, stopped) << "a hit stops it where it is";
  }
  // If two bands shared a speed, the table above could not tell a wrong band from the right one.
  EXPECT_LT(board.speedAttempt2, board.speedAttempt3);
  EXPECT_LT(board.speedAttempt3, board.speedAttempt4);
  EXPECT_LT(board.speedAttempt4, board.speedAttempt5);
}

TEST_F(TargetModeTest, ANewHeightIsNeverWithinMinOffsetAndTheRedrawIsBounded) {
  thunk::TargetControl& board = Board();
  ASSERT_TRUE(board.ValidHeights());
  test::ScriptedDraws draws;
  const float current = (board.start + board.height) / 2;
  // The three draws lie 0, 0.99 and exactly 1 times minOffset away. The first two are redrawn and
  // the third is taken, so a distance equal to minOffset is far enough.
  draws.reals = {current, current + board.minOffset * 0.99f, current - board.minOffset};
  board.draws = &draws;
  EXPECT_EQ(board.NewHeight(current), current - board.minOffset) << "redrawn until far enough";
  EXPECT_EQ(draws.calls.size(), 3u);
  EXPECT_EQ(draws.calls[0].a, board.start);
  EXPECT_EQ(draws.calls[0].b, board.height);
  // Real random draws from here on. Each result becomes the next starting height, so the walk
  // covers many positions, the ones near both ends included.
  board.draws = &thunk::LevelDraws::Engine();
  float y = board.start;
  for (int i = 0; i < 1000; ++i) {
    const float next = board.NewHeight(y);
    ASSERT_GE(std::abs(next - y), board.minOffset) << "from " << y;
    y = next;
  }
  // Heights that leave no valid draw: the redraw gives up and takes the farther end.
  board.height = board.start + board.minOffset;
  // With a start of 10 and a minOffset of 6 the height is 16. From 11 the farthest reachable point
  // is 16, just 5 away, so no draw can pass. The queued draws all repeat 11, and the result must
  // be 16, the end farther from 11 than 10 is.
  draws.reals.assign(100, board.start + 1);
  board.draws = &draws;
  EXPECT_EQ(board.NewHeight(board.start + 1), board.height);
  // The board belongs to the scene and outlives the local draws, so it must not keep a pointer to
  // them.
  board.draws = &thunk::LevelDraws::Engine();
}

TEST_F(TargetModeTest, TargetDataWithNoValidHeightIsRefusedAtLoad) {
  engine::LogCapture log;
  thunk::TargetGeneration generation;
  // The range from 20 to 24 is 4 long, less than the minOffset of 6, so from no height in it could
  // a valid new one be drawn.
  const engine::Json level = {{"trees", engine::Json::array({{{"name", "Flat"},
                                                               {"target", {{"start", 20}, {"height", 24}, {"minOffset", 6}}}}})}};
  thunk::scene::BuildTargetLevel(world, nullptr, level, engine::Json::object(), generation);
  EXPECT_TRUE(log.ContainsPrefix("[TargetBuilder] Flat: the target's heights"));
  auto* board = generation.target->Find("Flat/Trunk/TargetBoard")->GetGameObject().GetComponent<thunk::TargetControl>();
  // The board is still built, with heights it can work with in place of the refused ones.
  EXPECT_TRUE(board->ValidHeights());
}

TEST_F(TargetModeTest, TheEighthHitDropsTheChestWhichBurstsOnceOnTheFloorAndPays) {
  // The second round runs on the same scene, so the end of the loop body has to hang the chest
  // again and clear the hit count.
  for (bool club : {false, true}) {
    SCOPED_TRACE(club);
    Manager().ProfessionalClubActivated = club;
    thunk::TargetChestControl& chest = Chest();
    const engine::Vector3 hung = chest.GetTransform().Position();
    // Taken anew in each round, since the first round has already paid a prize and counted a box.
    const int boxes = Manager().DataU9().targetBoxReceived, coins = Manager().Coins();
    for (int i = 1; i <= 7; ++i) {
      Hit();
      Frames(70);
      ASSERT_FALSE(chest.broken) << "hit " << i;
    }
    EXPECT_EQ(Play().TargetAttempt(), 7);
    Hit();
    // The eighth hit breaks the chest loose at once, while open waits until it reaches the floor.
    // The box is counted at the drop, before the burst.
    EXPECT_TRUE(chest.broken);
    EXPECT_EQ(Manager().DataU9().targetBoxReceived, boxes + 1);
    ASSERT_TRUE(UntilOpen()) << "the chest falls to the floor";
    EXPECT_LT(chest.GetTransform().Position().y, hung.y - 10);
    EXPECT_TRUE(chest.parts->ActiveSelf()) << "its pieces fly";
    // A chest worth 50 pays 50 without the club and 150 with it.
    const int prize = chest.chestCost * (club ? 3 : 1);
    // The prize may still be pending on the pop-up, so the sum of coins and pending is what must
    // have grown. After the wait below the coins alone must show it, and a second payment would
    // overshoot.
    EXPECT_EQ(Manager().Coins() + world.FindObjectOfType<thunk::PrizeCostControl>(true)->Pending(), coins + prize)
        << "announced on the prize pop-up, paid after its flight";
    Frames(120);
    EXPECT_EQ(Manager().Coins(), coins + prize) << "paid once";
    Frames(120);
    EXPECT_FALSE(chest.parts->ActiveSelf()) << "the pieces are gone 3 s later";
    Hit();
    EXPECT_FALSE(chest.broken) << "the next hit hangs it again";
    Frames(3);
    EXPECT_NEAR(chest.GetTransform().Position().x, hung.x, 0.5f);
    // Without this the next round would not count its seven harmless hits from zero.
    Play().SetTargetAttempt(0);
  }
}

// A hard throw sails over the tree far to the right: it still ends on the floor as a lost throw
// and the weapon comes back, rather than falling for ever with the mode waiting on it.
TEST_F(TargetModeTest, AThrowFarOverTheTreeLandsOnTheFloorAsALoss) {
  const engine::Vector3 start = Knife().GetTransform().Position();
  Swipe(kFarDx, kFarDy);
  float farthest = start.x;
  int frames = 0;
  // At most 472 frames, so a weapon that never lands fails the test instead of hanging it.
  for (; frames < 59 * 8 && Count("gameOver") == 0; ++frames) {
    // The farthest point is tracked during the flight because the weapon is back on its spot by
    // the end.
    farthest = std::max(farthest, Knife().GetTransform().Position().x);
    Frames(1);
  }
  EXPECT_GT(farthest, start.x + 320) << "the throw went far beyond the tree";
  ASSERT_EQ(Count("gameOver"), 1) << "lost on the floor";
  Frames(45);
  EXPECT_NEAR(Knife().GetTransform().Position().x, start.x, 0.5f) << "back on its spot";
}

TEST_F(TargetModeTest, AChestStruckWhileHangingRattlesAndCountsTheQuest) {
  auto& quests = Recorded<test::RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  thunk::TargetChestControl& chest = Chest();
  // The contact is made by hand with the weapon's own collider and passed straight to the handler,
  // so two strikes are exactly two calls.
  engine::Collision blade{.collider = Knife().GetGameObject().GetComponentInChildren<engine::Collider>()};
  const int coins = Manager().Coins();
  chest.OnCollisionEnter(blade);
  chest.OnCollisionEnter(blade);
  EXPECT_EQ(quests.Steps(46), 2);
  // Strikes on the chest do not bring it down; that takes hits on the target.
  EXPECT_FALSE(chest.broken);
  EXPECT_FALSE(chest.open);
  EXPECT_EQ(Manager().Coins(), coins);
}

TEST_F(TargetModeTest, OverlappingShakesLeaveTheTrunkAtRest) {
  auto* trunk = Tree()->Find("Trunk")->GetGameObject().GetComponent<thunk::TargetTreesTrunkControl>();
  // Read before the first shake, while the trunk is still at rest.
  const engine::Vector3 rest = trunk->GetTransform().LocalEulerAngles();
  trunk->VibrateTrunk();
  Frames(3);
  EXPECT_NE(trunk->GetTransform().LocalEulerAngles(), rest) << "it shakes";
  // Starts while the first shake is still running. A shake that took the current tilt for its rest
  // angle would leave the trunk leaning when it ended.
  trunk->VibrateTrunk();
  Frames(5);
  trunk->VibrateTrunk();
  Frames(90);
  const engine::Vector3 after = trunk->GetTransform().LocalEulerAngles();
  EXPECT_NEAR(after.x, rest.x, 1e-3f);
  EXPECT_NEAR(after.y, rest.y, 1e-3f);
  EXPECT_NEAR(after.z, rest.z, 1e-3f);
}

}  // namespace
