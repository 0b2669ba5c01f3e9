// The flying points in the whole main scene: the pool, the pop-up and the flight to each
// mode's read-out, the counters on spawn and on arrival, a loss, and the number pictures.
#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "engine/animation/Animator.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Generator.h"
#include "play/ModeTable.h"
#include "play/PointsControl.h"

namespace {

using thunk::GameMode;
using thunk::PoinsType;

class FlyingPointsTest : public test::PlayTest {
 protected:
  void SetUp() override {
    BootIntoPlay();
    Frames(5);
    // Both counters start at 0, so the totals the tests compare come from their own awards alone.
    Play().CurrentNumberStat = Play().ActualCurrentNumberStat = 0;
  }
  thunk::PointsControl& Points() { return *Play().pointsControl; }
  // The two positions are the pivot and the centre. Their x differs, 1 against 2, so a test can
  // tell where a picture popped up.
  void Award(int points, PoinsType type = PoinsType::Thrust, float angular = 0) {
    Points().SpawnText({1, -10, 0}, {2, -8, 0}, angular, points, type, Manager().GetGeneratorMode());
  }
  // Frames until nothing flies or pops up, at most n; how many it took.
  int UntilLanded(int n = 300) {
    int i = 0;
    // A picture pops up in activePoints and then flies in movingPoints, so both have to be empty.
    // If something never lands the result is n, 300 by default, which fails a check such as less
    // than 120.
    for (; i < n && !(Points().activePoints.empty() && Points().movingPoints.empty()); ++i) Frames(1);
    return i;
  }
  int Shown() { return Play().CurrentNumberStat; }
  int Actual() { return Play().ActualCurrentNumberStat; }
};

TEST_F(FlyingPointsTest, AnAwardCountsAtOnceInTheRealCounterAndOnArrivalInTheShownOne) {
  Award(3);
  EXPECT_EQ(Actual(), 3);
  EXPECT_EQ(Shown(), 0);
  ASSERT_EQ(Points().activePoints.size(), 1u);
  // activePoints holds indices into entries, not the points themselves. The entry stays in place
  // when the picture lands, so the reference can still be read at the end.
  const thunk::MovingPoint& point = Points().entries[static_cast<size_t>(Points().activePoints[0])];
  EXPECT_TRUE(point.object->ActiveSelf());
  EXPECT_EQ(point.pointSprite->GetSprite()->name, "+3");
  Frames(3);
  EXPECT_EQ(Points().activePoints.size(), 1u) << "still popping up";
  const int frames = UntilLanded();
  EXPECT_LT(frames, 120);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(Actual(), 3);
  EXPECT_FALSE(point.object->ActiveSelf()) << "back in the pool, hidden";
  EXPECT_EQ(Points().freePoints.size(), Points().entries.size());
}

// Each mode's pictures fly to its own read-out with its stick icon; only Meditation's flips
// have an icon, mirrored for a spin of 0 or more.
TEST_F(FlyingPointsTest, EachModeFliesToItsReadOutWithItsIcon) {
  thunk::PointsControl& pc = Points();
  struct Case {
    GameMode mode;
    // Pointers to members let one table name the target and the icon of each mode; they are read
    // from the live control with pc.*.
    engine::Ref<engine::GameObject> thunk::PointsControl::*target;
    std::shared_ptr<engine::Sprite> thunk::PointsControl::*icon;
  };
  using P = thunk::PointsControl;
  const Case cases[] = {{GameMode::Meditation, &P::zenPointMovingTarget, &P::zenThrustSprite},
                        {GameMode::Endless, &P::endlessPointMovingTarget, &P::endlessThrustSprite},
                        {GameMode::Trees, &P::treesPointMovingTarget, &P::treesThrustSprite},
                        {GameMode::Target, &P::targetPointMovingTarget, &P::targetThrustSprite},
                        {GameMode::Race, &P::racePointMovingTarget, &P::raceThrustSprite},
                        {GameMode::Fight, &P::fightPointMovingTarget, &P::endlessThrustSprite},
                        {GameMode::Boom, &P::boomPointMovingTarget, &P::zenThrustSprite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(thunk::ModeRowOf(c.mode).name);
    Manager().generator->mode = c.mode;
    pc.SpawnText({1, -10, 0}, {2, -8, 0}, 0, 1, PoinsType::Thrust, c.mode);
    const thunk::MovingPoint& point = pc.entries[static_cast<size_t>(pc.activePoints.back())];
    EXPECT_EQ(point.targetTransfrom, &(pc.*c.target)->GetTransform());
    EXPECT_EQ(point.typeSprite->GetSprite(), pc.*c.icon);
    EXPECT_FALSE(point.typeSprite->FlipX());
    EXPECT_NEAR(point.transform->Position().x, 1, 1e-4f) << "a stick pops up at the pivot";
    pc.SpawnText({1, -10, 0}, {2, -8, 0}, 0.5f, 1, PoinsType::Turn, c.mode);
    const thunk::MovingPoint& turn = pc.entries[static_cast<size_t>(pc.activePoints.back())];
    EXPECT_NEAR(turn.transform->Position().x, 2, 1e-4f) << "a flip pops up at the centre";
    EXPECT_EQ(turn.typeSprite->GetSprite(), c.mode == GameMode::Meditation ? pc.zenTurnSprite : nullptr);
    // All have to land before the mode changes, or the next pass would start with a part of the
    // pool still in flight.
    UntilLanded();
    EXPECT_EQ(pc.freePoints.size(), pc.entries.size());
  }
  Manager().generator->mode = GameMode::Meditation;
  struct Turn {
    float angular;
    const char* trigger;
    bool mirrored;
  };
  for (const Turn& t : {Turn{-2, "turnLeft", false}, Turn{0, "turnRight", true}, Turn{3, "turnRight", true}}) {
    Award(1, PoinsType::Turn, t.angular);
    const thunk::MovingPoint& point = pc.entries[static_cast<size_t>(pc.activePoints.back())];
    EXPECT_EQ(point.animator->TriggerLog().back(), t.trigger) << t.angular;
    EXPECT_EQ(point.typeSprite->FlipX(), t.mirrored) << t.angular;
  }
}

TEST_F(FlyingPointsTest, WithThePoolUsedUpAnAwardShowsNothingAndCountsNowhere) {
  const int pool = static_cast<int>(Points().entries.size());
  ASSERT_GE(pool, 24);
  for (int i = 0; i < pool; ++i) Award(2);
  EXPECT_TRUE(Points().freePoints.empty());
  // With 24 entries, for example, 24 awards of 2 make 48. This one finds no free entry and is left
  // out of the real counter as well, so the total stays 48; once the pictures have landed, the
  // next 5 make it 53.
  Award(5);
  EXPECT_EQ(Actual(), 2 * pool);
  UntilLanded();
  EXPECT_EQ(Shown(), 2 * pool);
  Award(5);
  EXPECT_EQ(Actual(), 2 * pool + 5) << "the pool is whole again";
}

// A loss stops the pictures on screen uncounted outside Boom; in Boom they fly on and count.
TEST_F(FlyingPointsTest, AfterALossPicturesStopUncountedExceptInBoom) {
  for (GameMode mode : {GameMode::Meditation, GameMode::Endless, GameMode::Boom}) {
    SCOPED_TRACE(thunk::ModeRowOf(mode).name);
    Manager().generator->mode = mode;
    // The pass before ended in GameOver, so play is restored before the new awards.
    Manager().SetGameState(thunk::GameState::GamePlay);
    Play().CurrentNumberStat = Play().ActualCurrentNumberStat = 0;
    Award(4);
    Frames(40);  // popped up and flying
    Award(6);    // still popping up
    ASSERT_EQ(Points().movingPoints.size(), 1u);
    Manager().SetGameState(thunk::GameState::GameOver);
    thunk::EventManager::GameOver(&engine::Collider::Empty());
    const bool counts = thunk::ModeRowOf(mode).pointsAfterLoss;
    EXPECT_EQ(Points().movingPoints.empty(), !counts);
    Frames(120);
    // 4 was flying and 6 still popping up; in Boom both arrive and make 10, elsewhere neither
    // does. The real counter took them at the award, so it reads 10 in every pass.
    EXPECT_EQ(Shown(), counts ? 10 : 0);
    EXPECT_EQ(Actual(), 10);
    Points().ResetPoints(true);
  }
}

TEST_F(FlyingPointsTest, TwoPicturesArrivingInOneFrameBothCount) {
  Award(2);
  Award(5);
  int before = Shown();
  int jumps = 0;
  for (int i = 0; i < 200 && Shown() < 7; ++i) {
    Frames(1);
    // Counts the frames in which the shown counter changed. Arrivals in separate frames would go
    // 0, 2, 7 or 0, 5, 7 and give two jumps; together they give one, 0 to 7.
    if (Shown() != before) ++jumps;
    before = Shown();
  }
  EXPECT_EQ(Shown(), 7);
  EXPECT_EQ(jumps, 1) << "both arrived in the same frame";
}

// Every value up to 99 has its own number picture drawn from the font; a value past the table
// shows the plain plus sign and still counts whole.
TEST_F(FlyingPointsTest, NumberPicturesCoverTheTableAndAValuePastItShowsTheFallback) {
  thunk::PointsControl& pc = Points();
  ASSERT_EQ(pc.pointsSprite.size(), 100u);
  for (int i : {0, 7, 36, 99}) {
    const engine::Sprite& sprite = *pc.PointsSpriteOf(i);
    EXPECT_EQ(sprite.name, "+" + std::to_string(i));
    int covered = 0;
    const engine::Image& sheet = sprite.texture->image;
    // The sprite's y is measured from the bottom of the sheet and the image rows from the top. For
    // a sheet 256 high and a sprite at y 64 with height 32, the first row is 256 - 96 = 160.
    const int top = sheet.height - static_cast<int>(sprite.y + sprite.height);
    for (int y = 0; y < static_cast<int>(sprite.height); ++y)
      for (int x = 0; x < static_cast<int>(sprite.width); ++x)
        if (const engine::Color c = sheet.Pixel(static_cast<int>(sprite.x) + x, top + y); c.a > 0.9f && c.r > 0.9f)
          ++covered;
    EXPECT_GT(covered, 40) << i << ": the glyphs are drawn";
  }
  EXPECT_EQ(pc.PointsSpriteOf(100)->name, "+");
  EXPECT_EQ(pc.PointsSpriteOf(-1)->name, "+");
  Award(120);
  EXPECT_EQ(pc.entries[static_cast<size_t>(pc.activePoints.back())].pointSprite->GetSprite()->name, "+");
  UntilLanded();
  EXPECT_EQ(Shown(), 120);
}

// A curve that ends short of 1 would leave its pictures flying for ever: they land at its end.
TEST_F(FlyingPointsTest, ACurveEndingShortOfTheTargetStillLandsItsPictures) {
  // The curve reaches 0.8 at time 0.5 and stops there, so a landing that waited for 1 would never
  // come. curveLenght is set to the same 0.5 to match the curve's end.
  Points().curve = engine::AnimationCurve::Linear(0, 0, 0.5f, 0.8f);
  Points().curveLenght = 0.5f;
  Award(3);
  EXPECT_LT(UntilLanded(), 120);
  EXPECT_EQ(Shown(), 3);
}

TEST_F(FlyingPointsTest, AModeSwitchAndTheMenuEmptyThePool) {
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and the list could not be deduced.
  for (auto leave : {+[] { thunk::EventManager::SwitchMode(GameMode::Endless); }, +[] { thunk::EventManager::Menu(); }}) {
    Award(1);
    // Long enough for the first picture to be flying while the second still pops up, so leaving
    // has to clear both lists.
    Frames(40);
    Award(1);
    leave();
    EXPECT_EQ(Points().freePoints.size(), Points().entries.size());
    for (const thunk::MovingPoint& point : Points().entries) EXPECT_FALSE(point.object->ActiveSelf());
    thunk::EventManager::GamePlay();
    Frames(2);
  }
}

}  // namespace
