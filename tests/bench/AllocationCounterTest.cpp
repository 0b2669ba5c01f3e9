/*
 * Checks the allocation counter first, then uses it to hold two paths to zero allocations. A
 * component plants one allocation of a chosen kind in a frame, and the count must rise by exactly
 * one. The preferences and animator tests then do their set-up, read the running total, repeat the
 * work and compare. Each test skips itself where the counter cannot see the C library's allocator.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "WorldFixture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/storage/Preferences.h"
#include "support/TempDir.h"

namespace {

enum class Kind { None, Malloc, Calloc, Realloc, PosixMemalign, AlignedAlloc, Memalign, New, NewArray, AlignedNew, NothrowNew, Strdup, String, Vector };

// Its alignment is above what plain new guarantees, so creating one goes through the aligned
// operator new.
struct alignas(64) Wide {
  char bytes[64];
};

// Makes one allocation of its kind in the frame's Update, and keeps it until destroyed.
struct Planted : engine::Component {
  // Set by the test just before the measured frame and cleared by Update.
  Kind kind = Kind::None;
  // Takes every block of the malloc family, all of which free can release. Memory from new is kept
  // in typed pointers because it needs the matching delete.
  void* block = nullptr;
  int* value = nullptr;
  int* values = nullptr;
  Wide* wide = nullptr;
  std::string text;
  std::vector<int> numbers;

  void Update() override {
    switch (kind) {
      case Kind::None: break;
      case Kind::Malloc: block = std::malloc(24); break;
      case Kind::Calloc: block = std::calloc(3, 8); break;
      case Kind::Realloc: block = std::realloc(nullptr, 40); break;
      case Kind::PosixMemalign:
        // The pointer is not dependable after a failure, so it is set to null for the later free.
        if (posix_memalign(&block, 64, 100) != 0) block = nullptr;
        break;
      // The size is a multiple of the alignment, 2 * 64, as aligned_alloc traditionally requires.
      case Kind::AlignedAlloc: block = std::aligned_alloc(64, 128); break;
      case Kind::Memalign: block = memalign(32, 100); break;
      case Kind::New: value = new int(7); break;
      case Kind::NewArray: values = new int[8](); break;
      case Kind::AlignedNew: wide = new Wide(); break;
      case Kind::NothrowNew: value = new (std::nothrow) int(9); break;
      case Kind::Strdup: block = strdup("made by the C library"); break;
      // 100 characters are too many for the string's internal buffer, so the text has to go to the
      // heap.
      case Kind::String: text.assign(100, 'x'); break;
      case Kind::Vector: numbers.resize(100); break;
    }
    // Makes the allocation happen once: the next frame must count 0 again.
    kind = Kind::None;
  }
  // Only one member was filled, and free and delete do nothing on null, so all can be released
  // without checking the kind.
  void OnDestroy() override {
    std::free(block);
    delete value;
    delete[] values;
    delete wide;
  }
};

class AllocationCounterTest : public test::WorldTest {
 protected:
  // The counter is a running total, so a frame's share is the difference across one step.
  long FrameAllocations() {
    const long before = bench::Allocations();
    world.Step(1.0 / 59.0);
    return bench::Allocations() - before;
  }
};

TEST_F(AllocationCounterTest, AFrameThatAllocatesIsCountedWhateverTheAllocator) {
  if (!bench::CountsAllocations()) GTEST_SKIP() << "the C library's allocator is owned by a sanitizer here";
  struct Case {
    Kind kind;
    const char* name;
  };
  const Case cases[] = {
      {Kind::Malloc, "malloc"},           {Kind::Calloc, "calloc"},
      {Kind::Realloc, "realloc"},         {Kind::PosixMemalign, "posix_memalign"},
      {Kind::AlignedAlloc, "aligned_alloc"}, {Kind::Memalign, "memalign"},
      {Kind::New, "new"},                 {Kind::NewArray, "new[]"},
      {Kind::AlignedNew, "aligned new"},  {Kind::NothrowNew, "nothrow new"},
      {Kind::Strdup, "strdup inside the C library"}, {Kind::String, "std::string"},
      {Kind::Vector, "std::vector"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* planted = world.CreateGameObject("Planted")->AddComponent<Planted>();
    // These frames let any first-time work for the new object finish before counting starts.
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 59.0);  // the new object's first frames
    EXPECT_EQ(FrameAllocations(), 0) << "a frame that plants nothing";
    planted->kind = c.kind;
    EXPECT_EQ(FrameAllocations(), 1);
    EXPECT_EQ(FrameAllocations(), 0);
    world.Destroy(&planted->GetGameObject());
    // The step carries out the destruction, outside any measured frame, before the next case
    // begins.
    world.Step(1.0 / 59.0);
  }
}

// The records' save once its keys are reserved: the first save calls no allocator, neither
// the store's nor SQLite's (texts of sizes nothing in this process saved before).
TEST(ReservedSaveTest, TheFirstSaveOfReservedKeysAllocatesNothing) {
  if (!bench::CountsAllocations()) GTEST_SKIP() << "the C library's allocator is owned by a sanitizer here";
  test::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    // This first store is closed at the end of the block, leaving record1 in the file. The
    // measured save then replaces one existing record and adds two new ones.
    engine::Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));
    prefs.SetString("record1", std::string(5000, 'a'));
    ASSERT_TRUE(prefs.Save());
  }
  engine::Preferences prefs;
  ASSERT_TRUE(prefs.Open(path));
  // Texts and keys are built before the count starts, so their own memory is not charged to the
  // save.
  const std::string texts[] = {std::string(7000, 'b'), std::string(9000, 'c'), std::string(300, 'd')};
  const std::string keys[] = {"record1", "record2", "record3"};
  // Reserves half as much again as each text needs: 7000 gives 10500, 9000 gives 13500 and 300
  // gives 450.
  for (int i = 0; i < 3; ++i) prefs.Reserve(keys[i], texts[i].size() + texts[i].size() / 2);
  const long before = bench::Allocations();
  for (int i = 0; i < 3; ++i) prefs.SetString(keys[i], texts[i]);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(bench::Allocations() - before, 0);
  // Read back after the count is taken, so this call is free to allocate.
  EXPECT_EQ(prefs.GetString("record2"), texts[1]);
}

// A pooled picture switched off and on and triggered again, as the flying points are: once
// its first round is done, its animator allocates nothing, and the behaviour it kept still
// hears every state it enters.
TEST_F(AllocationCounterTest, AnAnimatorSwitchedOffAndOnAgainAllocatesNothing) {
  if (!bench::CountsAllocations()) GTEST_SKIP() << "the C library's allocator is owned by a sanitizer here";
  // The behaviour holds a reference to this, so it must outlive the animator's last step.
  int pops = 0;
  auto clip = engine::AnimationClip::Create(
      {.name = "Pop", .tracks = {{"", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0, 0, 0.1f, 1)}}});
  auto controller = engine::AnimatorController::Create({
      .parameters = {{"pop"}},
      .states = {{.name = "Idle"},
                 {.name = "Pop",
                  .clip = clip,
                  .behaviours = {[&pops] {
                    return std::make_unique<engine::StateCallbacks>([&pops](engine::Animator&, const engine::AnimatorStateInfo&) { ++pops; },
                                                                    nullptr);
                  }}}},
      .transitions = {{.from = "Idle", .to = "Pop", .conditions = {{"pop"}}}},
  });
  engine::GameObject* picture = world.CreateGameObject("Picture");
  auto* animator = picture->AddComponent<engine::Animator>();
  animator->SetController(controller);
  // Pop has no way out and is entered only from Idle, so each round counts a pop only if switching
  // off and on returns the animator to Idle. Three steps last about 0.05 s, half the clip.
  auto round = [&] {
    picture->SetActive(false);
    picture->SetActive(true);
    animator->SetTrigger("pop");
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 59.0);
  };
  // The first round may allocate, as it builds what later rounds reuse.
  round();
  const long before = bench::Allocations();
  for (int i = 0; i < 300; ++i) round();  // past the trigger log's length too
  EXPECT_EQ(bench::Allocations() - before, 0);
  // One warm-up round and 300 measured ones, each entering Pop exactly once.
  EXPECT_EQ(pops, 301);
  EXPECT_EQ(animator->CurrentStateName(), "Pop");
}

}  // namespace
