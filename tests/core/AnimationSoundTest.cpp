/*
 * Drives sound components from animation events and from enabling or disabling their object, then
 * compares what reached the null audio device. A test builds an object, advances it with Frames()
 * at 60 frames a second, and reads the device's record through Calls(), which empties it, so a
 * comparison covers just the steps since the last one. FreeEntries() shows the other side, how
 * many entries of the sound pool are not held. The link numbers kept by the components are checked
 * against both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "WorldFixture.h"
#include "core/AnimationLoopSound.h"
#include "core/AnimationSoundReciever.h"
#include "core/ChestSound.h"
#include "core/SoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::AudioRecord;
using thunk::SoundManager;

// The sound player over the null device, with the sound setting on.
class AnimationSoundTest : public test::WorldTest {
 protected:
  AnimationSoundTest() {
    engine::Log::SetConsole(false);
    engine::Resources::SetDataRoot(THUNK_TEST_DATA);
    audio = world.AddSystem<engine::AudioSystem>();
    // A pool of ten entries; the later expectations of 9 and 10 free entries count against this
    // number.
    SoundManager::Init(10);
    SoundManager::SetSound(true);
  }
  // The data root and the console switch are process-wide, so they are put back for the tests that
  // run after this one.
  ~AnimationSoundTest() override {
    engine::Resources::Reset();
    engine::Log::SetConsole(true);
  }

  engine::NullAudioDevice& Device() { return *audio->Null(); }
  // "play <key>" (with " loop" for looped ones) and "stop <voice>" since the last call.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const AudioRecord& r : Device().Records()) {
      if (r.kind == AudioRecord::Kind::Play)
        calls.push_back("play " + test::KeyOfClip(r.clip) + (r.loop ? " loop" : ""));
      else if (r.kind == AudioRecord::Kind::Stop)
        calls.push_back("stop");
    }
    // Without this the next comparison would list the earlier plays and stops again.
    Device().ClearRecords();
    return calls;
  }
  int FreeEntries() {
    int n = 0;
    // IsReady() adds 1 for an entry that can be taken and 0 for one in use.
    for (const auto& e : SoundManager::SourceList()) n += e->IsReady();
    return n;
  }

  engine::AudioSystem* audio = nullptr;
};

TEST_F(AnimationSoundTest, ChestOpeningPlaysItsJumpThenItsClose) {
  engine::GameObject* chest = world.CreateGameObject("Chest");
  chest->AddComponent<thunk::ChestSound>();
  auto* animator = chest->AddComponent<engine::Animator>();
  // The events name methods of ChestSound, which sits on the same object as the animator.
  auto open = AnimationClip::Create({.name = "Open",
                                     .length = 1,
                                     .events = {{.time = 0.2f, .functionName = "SoundJump"},
                                                {.time = 0.6f, .functionName = "SoundClose"}}});
  animator->SetController(AnimatorController::Create({
      .parameters = {{"open"}},
      .states = {{.name = "Idle"}, {.name = "Open", .clip = open}},
      .transitions = {{.from = "Idle", .to = "Open", .conditions = {{"open"}}}},
  }));
  // Half a second in Idle, which has no clip and so no events to fire.
  Frames(30);
  EXPECT_TRUE(Calls().empty()) << "a closed chest is silent";

  animator->SetTrigger("open");
  Frames(24);  // 0.4 s into the clip
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play chestJump"}));
  // Now 0.8 s into the clip: past the event at 0.6 s, short of the end at 1 s.
  Frames(24);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play chestClose"}));
  // Two more seconds run well past the clip's end; a looping clip would have fired both events
  // again.
  Frames(120);
  EXPECT_TRUE(Calls().empty()) << "the clip plays once";

  SoundManager::SetSound(false);
  // Called directly, so the silence comes from the setting and not from the animator.
  chest->GetComponent<thunk::ChestSound>()->SoundJump();
  EXPECT_TRUE(Calls().empty()) << "the sound setting silences the chest";
}

TEST_F(AnimationSoundTest, LoopRunsOnceWhileEnabledAndStopsAtOnceWhenDisabled) {
  SoundManager::SetSound(false);  // loops play regardless; their owners decide
  engine::GameObject* fan = world.CreateGameObject("Fan");
  // The object is inactive while the component is added, so that key is already set when OnEnable
  // runs at SetActive(true).
  fan->SetActive(false);
  auto* loop = fan->AddComponent<thunk::AnimationLoopSound>();
  loop->key = "ambienceZen";
  fan->SetActive(true);
  Frames(60);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play ambienceZen loop"}));
  EXPECT_EQ(loop->soundLink, 1);
  EXPECT_EQ(FreeEntries(), 9);

  loop->OnEnable();  // a second enabling while the link is held starts nothing
  EXPECT_TRUE(Calls().empty());

  // No frame passes before the check: the stop has to happen inside SetActive itself.
  fan->SetActive(false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"stop"}));
  EXPECT_EQ(loop->soundLink, std::nullopt);
  EXPECT_EQ(FreeEntries(), 10) << "stopped without a fade";
  Frames(60);
  EXPECT_TRUE(Calls().empty());

  fan->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play ambienceZen loop"}));
  // A new start takes a new link number; the released 1 is not handed out again.
  EXPECT_EQ(loop->soundLink, 2);
}

TEST_F(AnimationSoundTest, ReceiverPlaysOneEventSoundAtATime) {
  engine::GameObject* prop = world.CreateGameObject("Prop");
  auto* receiver = prop->AddComponent<thunk::AnimationSoundReciever>();
  auto* animator = prop->AddComponent<engine::Animator>();
  // Both events call the same method, and the string parameter carries the sound's key.
  auto wobble = AnimationClip::Create({.name = "Wobble",
                                       .length = 1,
                                       .events = {{.time = 0.1f, .functionName = "Sound", .stringParameter = "chestJump"},
                                                  {.time = 0.5f, .functionName = "Sound", .stringParameter = "chestPrize"}}});
  animator->SetController(AnimatorController::Create({.states = {{.name = "Wobble", .clip = wobble}}}));
  // 0.2 s into the clip, after the event at 0.1 s.
  Frames(12);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"play chestJump"}));
  EXPECT_EQ(FreeEntries(), 9) << "a pooled one-shot holds its entry until stopped";
  // 42 frames in all, or 0.7 s: the second event has fired and the clip has not yet reached its
  // end.
  Frames(30);
  // The held sound is stopped before the next one starts, so the receiver still holds a single
  // entry and the free count stays at 9.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"stop", "play chestPrize"}));
  EXPECT_EQ(receiver->link, 2);
  EXPECT_EQ(FreeEntries(), 9);

  // Disabling the object stops the held sound, clears the link and gives the entry back to the
  // pool.
  prop->SetActive(false);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"stop"}));
  EXPECT_EQ(receiver->link, std::nullopt);
  EXPECT_EQ(FreeEntries(), 10);

  SoundManager::SetSound(false);
  receiver->Sound("guiTap");
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(receiver->link, std::nullopt) << "nothing played, nothing held";
}

}  // namespace
