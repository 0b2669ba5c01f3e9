/*
 * Drives the static SoundManager against a null audio device that records what it is asked to
 * play. Sounds occupy entries of a fixed pool and are stopped through numbered links, and the
 * tests check when an entry becomes free and that an old link cannot touch its next user. Time
 * moves only when a test runs frames, so delays, throttles and fades are reached by stepping. Some
 * tests swap the sound table for a small one of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "WorldFixture.h"
#include "core/SoundList.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace {

using thunk::SoundList;
using thunk::SoundManager;

// Each test gets a pool of exactly ten entries with sound on. The counts of 8, 9 and 10 free
// entries below all rest on that size.
class SoundManagerTest : public test::WorldTest {
 protected:
  SoundManagerTest() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    audio = world.AddSystem<engine::AudioSystem>();
    SoundManager::Init(10);
    SoundManager::SetSound(true);
  }
  ~SoundManagerTest() override {
    engine::Resources::Reset();
    engine::Log::SetConsole(true);
  }

  engine::NullAudioDevice& Device() { return *audio->Null(); }
  std::vector<std::string> Played() { return test::TakePlayedKeys(Device()); }
  // The clip names the device played since the last call.
  std::vector<std::string> PlayedClips() {
    // Only Play records are kept, each cut to the part after its last slash. A name without a
    // slash stays whole, because npos + 1 wraps to 0.
    std::vector<std::string> clips;
    for (const auto& r : Device().Records())
      if (r.kind == engine::AudioRecord::Kind::Play) clips.emplace_back(r.clip.substr(r.clip.find_last_of('/') + 1));
    // Without this the next call would report the same plays again.
    Device().ClearRecords();
    return clips;
  }
  // A table of test entries over clips the build made.
  void UseTable(const char* clipsJson) {
    // Assigns over the manager's live list, so later Play calls look up their keys in these
    // entries alone.
    SoundManager::List() = SoundList::FromJson(std::string("{\"clips\": [") + clipsJson + "]}");
  }
  int FreeEntries() {
    int n = 0;
    for (const auto& e : SoundManager::SourceList()) n += e->IsReady();
    return n;
  }
  // Turns seconds into whole frames at 59 a second, rounded to nearest: 0.1 s gives 6 frames and
  // 1.5 s gives 89.
  void Seconds(double s) { Frames(static_cast<int>(s * 59 + 0.5)); }

  engine::AudioSystem* audio = nullptr;
};

TEST_F(SoundManagerTest, TenLoopsFillThePoolAndAStopFreesOne) {
  engine::LogCapture log;
  std::vector<int> links;
  // A refused loop would show as -1 in the list, so a failure points at its place in the sequence.
  for (int i = 0; i < 10; ++i) links.push_back(SoundManager::PlayLooped("ambienceZen").value_or(-1));
  EXPECT_EQ(links, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(SoundManager::PlayLooped("ambienceZen"), std::nullopt);
  EXPECT_EQ(log.Count("No free AudioSource!"), 1);
  SoundManager::Stop(4);
  EXPECT_EQ(SoundManager::PlayLooped("ambienceZen"), 11);  // links only grow
  EXPECT_EQ(log.Count("No free AudioSource!"), 1);
}

// The sound switch is checked when a short sound is requested; loops start regardless.
TEST_F(SoundManagerTest, SoundOffSilencesPlayAndOneShotsButNotLoops) {
  SoundManager::SetSound(false);
  SoundManager::Play("guiTap");
  SoundManager::Play("guiTap", engine::Vector3{1, 2, 3});
  EXPECT_EQ(SoundManager::PlayOneShoot("guiTap"), std::nullopt);
  EXPECT_TRUE(Played().empty());
  // The link is still 1, so the refused one-shot above used up no number.
  EXPECT_EQ(SoundManager::PlayLooped("mainTheme"), 1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"mainTheme"}));
  SoundManager::SetSound(true);
  SoundManager::Play("guiTap");
  SoundManager::Play("chestJump", engine::Vector3{0, 0, 5});
  EXPECT_EQ(Played(), (std::vector<std::string>{"guiTap", "chestJump"}));
}

TEST_F(SoundManagerTest, MissingKeyWarnsAndAnEmptyKeyIsQuiet) {
  engine::LogCapture log;
  SoundManager::Play("noSuchSound");
  EXPECT_EQ(SoundManager::PlayLooped("noSuchSound"), std::nullopt);
  EXPECT_EQ(log.Count("AudioClip is null"), 2);
  SoundManager::Play("");
  EXPECT_EQ(SoundManager::PlayOneShoot(""), std::nullopt);
  // Still the two lines from the missing key: an empty key is treated as no sound at all and logs
  // nothing.
  EXPECT_EQ(log.Lines().size(), 2u);
  SoundManager::Stop(std::nullopt);
  SoundManager::Stop(999);  // never handed out
  EXPECT_TRUE(Played().empty());
}

// Four plays 6 frames apart stay within the 1 s delay and give variants 1, 2, 3 and then 1 again.
// The next in turn would be 2, but the 2 s pause exceeds the delay, so the walk restarts at 1.
TEST_F(SoundManagerTest, OrderModeWalksTheVariantsAndStartsOverAfterAPause) {
  UseTable(R"({"key": "steps", "options": {"random": false, "delay": 1},
               "variants": ["SoundData/Clips/pointsTurn_1", "SoundData/Clips/pointsTurn_2", "SoundData/Clips/pointsTurn_3"]})");
  for (int i = 0; i < 4; ++i) {
    SoundManager::Play("steps");
    Seconds(0.1);
  }
  Seconds(2);
  SoundManager::Play("steps");
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"pointsTurn_1", "pointsTurn_2", "pointsTurn_3", "pointsTurn_1",
                                                     "pointsTurn_1"}));
}

TEST_F(SoundManagerTest, RandomModeDropsRequestsInsideTheThrottle) {
  UseTable(R"({"key": "swish", "options": {"random": true, "trottle": 0.2},
               "variants": ["SoundData/Clips/lightUp_1", "SoundData/Clips/lightUp_2"]})");
  SoundManager::Play("swish");
  Seconds(0.1);
  SoundManager::Play("swish");  // dropped
  // The third request comes about 0.25 s after the first but only 0.15 s after the dropped one. It
  // plays, so the 0.2 s is measured from the last sound played and a dropped request does not
  // extend it.
  Seconds(0.15);
  SoundManager::Play("swish");
  EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundManagerTest, OneShotFreesItsEntryWhenTheClipEnds) {
  const auto link = SoundManager::PlayOneShoot("chestJump");
  ASSERT_TRUE(link);
  EXPECT_EQ(FreeEntries(), 9);
  Seconds(1.5);  // the clip is well under a second
  EXPECT_EQ(FreeEntries(), 10);
  // The entry now serves a loop; the old link must not stop it.
  const auto loop = SoundManager::PlayLooped("mainTheme");
  // The one-shot's link outlives its sound. Stopping it now must do nothing, so the count stays at
  // 9 until the loop's own link is used.
  SoundManager::Stop(link);
  EXPECT_EQ(FreeEntries(), 9);
  SoundManager::Stop(loop);
  EXPECT_EQ(FreeEntries(), 10);
}

// Links are matched by number, not by pool position: both loops use the same entry, yet the first
// link no longer reaches it.
TEST_F(SoundManagerTest, StaleLinkAfterAStopDoesNotStopTheNextSound) {
  const auto first = SoundManager::PlayLooped("ambienceZen");
  SoundManager::Stop(first);
  const auto second = SoundManager::PlayLooped("ambienceSeq");  // same entry, first in pool order
  SoundManager::Stop(first);
  EXPECT_EQ(FreeEntries(), 9);
  SoundManager::Stop(second);
  EXPECT_EQ(FreeEntries(), 10);
}

TEST_F(SoundManagerTest, FadedStopKeepsTheEntryBusyForASecond) {
  const auto link = SoundManager::PlayLooped("mainTheme");
  // The first free entry in pool order is used, so a lone sound sits at index 0. Later tests rely
  // on this too.
  auto& entry = *SoundManager::SourceList()[0];
  const float full = entry.Volume();
  SoundManager::Stop(link, true);
  Seconds(0.5);
  EXPECT_FALSE(entry.IsReady());
  // Halfway through a one-second fade the volume should be near half; the 40 to 60 percent band
  // leaves room for whole frames.
  EXPECT_LT(entry.Volume(), full * 0.6f);
  EXPECT_GT(entry.Volume(), full * 0.4f);
  Seconds(0.6);
  EXPECT_TRUE(entry.IsReady());
}

TEST_F(SoundManagerTest, FadeInStartsSilentAndEndsAtItsVolume) {
  SoundManager::PlayLooped("mainTheme", std::nullopt, true);
  auto& entry = *SoundManager::SourceList()[0];
  EXPECT_EQ(entry.Volume(), 0.f);
  Seconds(1.2);
  // The fade must end at the clip's own scale from the table, which need not be 1.
  EXPECT_FLOAT_EQ(entry.Volume(), SoundManager::List().GetClip(SoundList::Hash("mainTheme"))->volumeScale);
}

TEST_F(SoundManagerTest, StopCancelsAFadeBeforeTheEntryIsReused) {
  const auto faded = SoundManager::PlayLooped("mainTheme", std::nullopt, true);
  Frames(3);
  SoundManager::Stop(faded);
  SoundManager::PlayLooped("ambienceCabin");  // reuses the entry at full volume
  auto& entry = *SoundManager::SourceList()[0];
  const float volume = entry.Volume();
  // Long enough for a leftover fade-in to show as a changed volume on the reused entry.
  Seconds(0.5);
  EXPECT_EQ(entry.Volume(), volume);
  // And a faded stop overtaken by a plain one does not stop the next sound later.
  const auto second = SoundManager::PlayLooped("ambienceZen");
  SoundManager::Stop(second, true);
  SoundManager::Stop(second);
  SoundManager::PlayLooped("ambienceSeq");
  // Longer than the one-second fade, so a fade still pending from the stopped sound would have
  // ended by now and freed the entry. Eight free means that both ambienceCabin and ambienceSeq
  // still hold theirs.
  Seconds(1.5);
  EXPECT_EQ(FreeEntries(), 8);
}

// Every clip of the shipped table was made by the build and decodes.
TEST_F(SoundManagerTest, EveryVariantOfTheTableIsASoundFile) {
  SoundList list = SoundList::Load();
  // Guards the loop below, which would pass without checking anything if the table loaded empty.
  ASSERT_GT(list.clips.size(), 200u);
  for (const auto& clip : list.clips) {
    EXPECT_EQ(clip.hash, SoundList::Hash(clip.key));
    for (const auto& variant : clip.variants) {
      auto loaded = audio->LoadClip(variant);
      ASSERT_TRUE(loaded) << variant;
      EXPECT_GT(loaded->Length(), 0.03) << variant;
    }
  }
}

}  // namespace
