// The Race track in the whole main scene: a fresh level, the TV platform's repeat, the props'
// placement, the platforms a landing passed, the lives of the TV platform and the saved level.
#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "core/records/PlayerDataU2.h"
#include "doubles/RecordingDailyQuestsControl.h"
#include "engine/log/Log.h"
#include "platform/RecordingAdsDevice.h"
#include "play/PlatformControl.h"
#include "play/StuffControl.h"

namespace test {
namespace {

using thunk::platform::AdFormat;

// Drives the race generator inside the whole main scene and reads the row it builds. Draws come
// from the fixture's scripted queues, landings are raised as NewThrust events on a platform's
// collider, and saving goes through a PlayerDataU2 record. FreshLevel is the usual opening. A test
// that needs other settings before generation makes the same calls itself, keeping their order:
// ResetData, ResetGenerator, GenerateStart. Platform positions are centres, so gaps are worked out
// with half widths.
class RaceTrackTest : public RaceTest {
 protected:
  // The constructor runs before SetUp, so the recording device is in place when the scene boots.
  RaceTrackTest() : ads(Platform().Install<thunk::platform::RecordingAdsDevice>()) {}
  float Width(engine::Transform* t) { return t->GetGameObject().GetComponent<thunk::PlatformControl>()->width; }
  thunk::platform::RecordingAdsDevice& ads;
};

// No answers are queued, so the scripted draws return the lower end of their ranges and the row is
// the same on each run.
TEST_F(RaceTrackTest, AFreshLevelOpensWithTheStartObjectAtZeroWithoutCoinOrPropAndTheWeaponOnIt) {
  FreshLevel();
  const auto& row = Race().activePoolRace;
  ASSERT_GE(row.size(), 2u);
  EXPECT_EQ(row[0], Race().raceTarget);
  EXPECT_EQ(Race().raceTarget->Position().x, 0);
  // The parent container tells what an object is: a coin would hang under raceCoins and a prop
  // under raceStuff.
  EXPECT_EQ(row[1]->Parent(), Race().race) << "no coin or prop before the next platform";
  EXPECT_EQ(Race().lastRaceThrustedPlatform, Race().raceTarget);
  EXPECT_NEAR(Knife().GetTransform().Position().x, 0, 1e-3f);
  EXPECT_NEAR(Knife().GetTransform().Position().y, Race().raceTarget->Position().y, 1e-3f);
  EXPECT_GE(static_cast<float>(row.size()), Race().raceModeMinActivePool) << "topped up in one call";
  for (engine::Transform* t : RowPlatforms()) EXPECT_EQ(t->Position().z, 0);
}

TEST_F(RaceTrackTest, TheTvPlatformComesBackEveryRepeatAndMovesOn) {
  // With a repeat of 5 and the start object counted as platform 0, the TV is due as platforms 5
  // and 10.
  Race().raceTVRepeat = 5;
  Race().draws = &draws;
  Race().ResetData();
  // With no props or coins to place, the row holds platforms alone, so its length can be used as a
  // platform count.
  Race().raceStuffPool.clear();
  Race().raceCoinsPool.free.clear();
  // A minimum of one keeps the opening row short, which leaves the growth to place() below.
  Race().raceModeMinActivePool = 1;
  Race().ResetGenerator();
  Race().GenerateStart();
  // Takes the row length to reach, not the number to add: GenerateRace tops the row up to the
  // minimum set here.
  auto place = [this](int upTo) {
    Race().raceModeMinActivePool = static_cast<float>(upTo);
    Race().GenerateRace();
    return RowPlatforms();
  };
  auto platforms = place(6);
  EXPECT_EQ(Race().genCountRace, 6);
  EXPECT_EQ(platforms.back(), Race().raceTv) << "platform 5";
  const float first = Race().raceTv->Position().x;
  platforms = place(10);
  EXPECT_EQ(platforms[5], Race().raceTv) << "platforms 6 to 9 are drawn";
  platforms = place(11);
  // Platform 10 takes the TV out of index 5 and puts it at the end, so the row still has 10
  // entries and one more platform is drawn to reach 11. That makes 12 generated, with the TV at
  // index 9 and platform 11 behind it.
  EXPECT_EQ(Race().genCountRace, 12);
  EXPECT_EQ(platforms[9], Race().raceTv) << "platform 10: the one TV moved forward";
  EXPECT_EQ(std::count(platforms.begin(), platforms.end(), Race().raceTv), 1);
  EXPECT_GT(Race().raceTv->Position().x, first);
}

// The draws of the first two chunks: the start object, then a platform with a middle prop
// after it at a margin of 1.5.
TEST_F(RaceTrackTest, AMiddlePropStandsAtItsHeightDownAndPushesTheNextPlatformByItsWidthAndTwiceItsMargin) {
  // The pools are reset first so that the indexes looked up below match what FreshLevel will draw
  // from after its own reset.
  Race().ResetData();
  engine::Transform* balloon = Named("RaceRedBalloon01");
  ASSERT_NE(balloon, nullptr);
  const auto& pool = Race().raceStuffPool;
  // Pool draws answer with an index, so the balloon has to be found by its place in the pool.
  const int propIndex = static_cast<int>(std::find(pool.begin(), pool.end(), balloon) - pool.begin());
  draws.ints = {5, 0, 5, 99, 5, propIndex};
  draws.reals = {-14, -20, 1.5f};
  // Read before FreshLevel, because a platform placed in the row leaves the pool. The queued 0
  // picks this one.
  engine::Transform* first = Race().racePool[0];
  FreshLevel();
  const thunk::StuffControl& stuff = *balloon->GetGameObject().GetComponent<thunk::StuffControl>();
  // The running edge after the start object (13 wide) and the first platform, each gap draw 5.
  const float edge = 6.5f + 5 + Width(first) + 5 + 5;
  ASSERT_TRUE(InRow(balloon));
  EXPECT_EQ(balloon->Position().y, stuff.heightDown);
  // A prop 4 wide at margin 1.5 would have its centre at edge + 2 + 1.5 = edge + 3.5.
  EXPECT_FLOAT_EQ(balloon->Position().x, edge + stuff.width / 2 + 1.5f);
  const auto platforms = RowPlatforms();
  ASSERT_GE(platforms.size(), 3u);
  EXPECT_EQ(platforms[1], first);
  // The left side of the next platform is compared, not its centre. For the same 4 wide prop it
  // lies at edge + 4 + 3 + 5 = edge + 12.
  EXPECT_FLOAT_EQ(platforms[2]->Position().x - Width(platforms[2]) / 2, edge + stuff.width + 2 * 1.5f + 5);
}

TEST_F(RaceTrackTest, ALandingCountsThePlatformsPassedAndTheTvRefillsTheLivesOnlyWithAReadyVideo) {
  FreshLevel();
  auto platforms = RowPlatforms();
  ASSERT_GE(platforms.size(), 4u);
  // Counts the props and coins before the target platform. With at least two of them there, a
  // range of 2 shows that the range counts platforms and not row entries.
  int between = 0;
  for (engine::Transform* t : Race().activePoolRace) {
    if (t == platforms[2]) break;
    between += t->Parent() == Race().raceStuff || t->Parent() == Race().raceCoins;
  }
  EXPECT_GE(between, 2) << "props and coins lie between";
  thunk::EventManager::NewThrust(Ground(platforms[2]), true);
  EXPECT_EQ(Race().RaceThrustRange(), 2);
  thunk::EventManager::NewThrust(Ground(platforms[2]), false);
  EXPECT_EQ(Race().RaceThrustRange(), 2) << "the same platform again counts nothing";
  EXPECT_EQ(Race().lastRaceThrustedPlatform, platforms[2]);

  auto& quests = Recorded<RecordingDailyQuestsControl>(thunk::DailyQuestsControl::Instance());
  // Starting from one life separates the outcomes: 1 means untouched, 3 means set to three, and
  // adding three would give 4.
  Play().SetRaceLives(1);
  ads.SetReady(AdFormat::Rewarded, false);
  thunk::EventManager::NewThrust(Ground(Race().raceTv), false);
  EXPECT_EQ(Play().RaceLives(), 1) << "no video ready: the lives stay";
  // The quest step is counted whether or not a video is ready; the lives alone depend on it.
  EXPECT_EQ(quests.Steps(19), 1);
  ads.SetReady(AdFormat::Rewarded, true);
  thunk::EventManager::NewThrust(Ground(Race().raceTv), false);
  EXPECT_EQ(Play().RaceLives(), 3);
  EXPECT_EQ(quests.Steps(19), 2);
}

TEST_F(RaceTrackTest, TheRecyclingPassReturnsWhatLiesBehindAndTheBackgroundJumpsAhead) {
  FreshLevel();
  engine::Transform* start = Race().raceTarget;
  // Puts the start object at the limit itself, which shows that recycling needs a distance greater
  // than the reset distance.
  SetKnifeX(start->Position().x + Race().raceModeResetDistance);
  Race().GenerateRace();
  EXPECT_TRUE(InRow(start)) << "exactly the reset distance behind stays";
  engine::Transform* piece = Race().raceBg->GetChild(0);
  const float pieceX = piece->Position().x;
  SetKnifeX(pieceX + Race().raceBgResetDistance + 1);
  const int before = static_cast<int>(Race().racePool.size());
  Race().Continue();
  EXPECT_FALSE(InRow(start));
  // In the pool it could be drawn again as an ordinary platform in the middle of a row.
  EXPECT_EQ(std::find(Race().racePool.begin(), Race().racePool.end(), start), Race().racePool.end())
      << "the start object goes into no pool";
  // A piece jumps by the length of the whole background. With 4 pieces 10 apart, the one at 0 goes
  // to 40, next after the one at 30.
  EXPECT_FLOAT_EQ(piece->Position().x, pieceX + Race().raceBgOffset * static_cast<float>(Race().raceBg->ChildCount()));
  EXPECT_GE(static_cast<float>(Race().activePoolRace.size()), Race().raceModeMinActivePool);
  // The same pass also takes platforms out of the pool to top up the row, hence the allowance of
  // two.
  EXPECT_GE(static_cast<int>(Race().racePool.size()) + 2, before) << "recycled platforms are free again";
  Race().TestOverlap();
}

TEST_F(RaceTrackTest, TheSavedLevelComesBackWithTheWeaponOnTheLastLandingAndTheBackgroundInOneRow) {
  FreshLevel();
  const auto platforms = RowPlatforms();
  // Saving writes when the last landing is a new platform, so a landing has to come first.
  thunk::EventManager::NewThrust(Ground(platforms[3]), true);
  thunk::PlayerDataU2 record;
  Race().SaveRaceParams(record);
  ASSERT_EQ(record.lastRaceThrustedPlatformName, platforms[3]->GetGameObject().name);
  // Row objects and background pieces share one list in the record.
  ASSERT_EQ(record.activePoolRaceName.size(), Race().activePoolRace.size() + Race().raceBg->ChildCount());
  EXPECT_EQ(record.genCountRace, Race().genCountRace);
  // A second save that rewrote the list would drop this extra name.
  record.activePoolRaceName.push_back("marker");
  Race().SaveRaceParams(record);
  EXPECT_EQ(record.activePoolRaceName.back(), "marker") << "no new platform: nothing written";
  // Left in, the marker would make the names one longer than the positions and spoil the load
  // below.
  record.activePoolRaceName.pop_back();

  // Names and positions are copied out because ResetData empties the row.
  std::vector<std::pair<std::string, engine::Vector3>> saved;
  for (engine::Transform* t : Race().activePoolRace) saved.emplace_back(t->GetGameObject().name, t->Position());
  Race().ResetData();
  EXPECT_TRUE(Race().activePoolRace.empty());
  Race().LoadRaceParams(record);
  ASSERT_EQ(Race().activePoolRace.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(Race().activePoolRace[i]->GetGameObject().name, saved[i].first);
    EXPECT_EQ(Race().activePoolRace[i]->Position(), saved[i].second);
  }
  EXPECT_EQ(Race().lastRaceThrustedPlatform, platforms[3]);
  // The background is laid out afresh from the last landing. With a landing at 50, a reset
  // distance of 20 and an offset of 10, the pieces stand at 30, 40, 50 and so on.
  const float x0 = platforms[3]->Position().x - Race().raceBgResetDistance;
  for (int k = 0; k < Race().raceBg->ChildCount(); ++k)
    EXPECT_EQ(Race().raceBg->GetChild(k)->Position(), (engine::Vector3{x0 + k * Race().raceBgOffset, 0, 0}));
  // The same two calls that open a fresh level must keep a loaded one and put the weapon on its
  // last landing instead of the start object.
  Race().ResetGenerator();
  Race().GenerateStart();
  EXPECT_NEAR(Knife().GetTransform().Position().x, platforms[3]->Position().x, 1e-3f) << "back on the last landing";
}

TEST_F(RaceTrackTest, ADamagedSaveStartsAFreshLevelWithAWarning) {
  FreshLevel();
  thunk::EventManager::NewThrust(Ground(RowPlatforms()[2]), true);
  thunk::PlayerDataU2 record;
  Race().SaveRaceParams(record);
  // Two separate damages: a landing that names no object, and one position fewer than there are
  // names.
  record.lastRaceThrustedPlatformName = "NoSuchPlatform";
  record.activePoolRacePos.pop_back();
  engine::LogCapture log;
  Race().ResetData();
  Race().LoadRaceParams(record);
  auto logged = [&log](const std::string& part) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&part](const engine::LogLine& l) { return l.text.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(logged("names and")) << "the shorter list is used";
  EXPECT_TRUE(logged("\"NoSuchPlatform\" is not in the scene: a new level starts"));
  EXPECT_TRUE(Race().activePoolRace.empty());
  EXPECT_EQ(Race().genCountRace, 0);
  // A load that gives up must not leave platforms showing from the row it dropped.
  for (engine::Transform* t : Race().race->Children()) EXPECT_FALSE(t->GetGameObject().ActiveSelf()) << t->GetGameObject().name;
  Race().ResetGenerator();
  Race().GenerateStart();
  EXPECT_EQ(Race().activePoolRace.front(), Race().raceTarget);
  EXPECT_NEAR(Knife().GetTransform().Position().x, 0, 1e-3f);
}

}  // namespace
}  // namespace test
