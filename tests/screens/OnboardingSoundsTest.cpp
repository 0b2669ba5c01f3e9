// The overlay's looped button wave through the recording audio device: one loop at a time,
// and none left once it is stopped or the onboarding ends.
#include <gtest/gtest.h>

#include "OnboardingFixture.h"
#include <utility>
#include "screens/FirstDateAniamtionReceiver.h"

namespace {

class OnboardingSoundsTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    BootAtState(32);
    receiver = Onboarding().rootFirstDateGo->GetComponent<thunk::FirstDateAniamtionReceiver>();
    ASSERT_NE(receiver, nullptr);
    audio->Null()->ClearRecords();
  }
  // Looped sounds started, and how many of them still play.
  std::pair<int, int> Loops() {
    int playing = 0, loops = 0;
    for (const auto& r : audio->Null()->Records())
      if (r.kind == engine::AudioRecord::Kind::Play && r.loop) {
        ++loops;
        playing += audio->Null()->IsPlaying(r.voice);
      }
    return {loops, playing};
  }
  thunk::FirstDateAniamtionReceiver* receiver = nullptr;
};

TEST_F(OnboardingSoundsTest, WaveTwiceThenStopLeavesNoLoop) {
  receiver->WaveSound();
  receiver->WaveSound();
  EXPECT_EQ(Loops(), (std::pair{2, 1})) << "the second wave stopped the first";
  receiver->StopWaveSound();
  EXPECT_EQ(Loops(), (std::pair{2, 0}));
  EXPECT_FALSE(receiver->buttonWaveSoundLink);
}

TEST_F(OnboardingSoundsTest, AWaveStillPlayingStopsWhenTheOnboardingEnds) {
  receiver->WaveSound();
  ASSERT_EQ(Loops(), (std::pair{1, 1}));
  Onboarding().SetFinished();
  EXPECT_FALSE(Onboarding().rootFirstDateGo->ActiveSelf());
  EXPECT_EQ(Loops().second, 0) << "the hidden overlay left no loop playing";
}

}  // namespace
