/*
 * Runs coroutine tasks owned by a component and steps the world frame by frame to see when they
 * resume. StartTask runs a task at once up to its first wait, and later frames resume it when that
 * wait is over. The handle it returns can stop the task or tell whether it still runs. Stopping,
 * deactivating the object and destroying it each end a task, while disabling only the component
 * does not.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "engine/object/GameObject.h"

namespace {

using engine::Task;

struct Waiter : engine::Component {
  uint64_t resumedAt = 0;
  int steps = 0;
  bool touchedAfterDestroy = false;

  Task WaitOneSecond() {
    co_await engine::WaitForSeconds(1.0);
    resumedAt = GetWorld().GetTime().frameCount;
  }
  // Never ends by itself: steps is 1 after the start and grows by one per frame, so it shows how
  // often the task ran.
  Task CountFrames() {
    for (;;) {
      ++steps;
      co_await engine::NextFrame();
    }
  }
  Task Inner() { co_await engine::WaitForSeconds(0.5); ++steps; }
  Task Outer() {
    co_await Inner();
    co_await Inner();
    resumedAt = GetWorld().GetTime().frameCount;
  }
};

class TaskTest : public test::WorldTest {
 protected:
  Waiter* waiter = world.CreateGameObject("W")->AddComponent<Waiter>();
};

// A wait of d seconds resumes on the first frame at which d seconds (less 1 us) have passed
// since it began: started during frame F at 1/59 s frames, a 1 s wait resumes at F + 59.
TEST_F(TaskTest, OneSecondWaitResumesOnThe59thFrame) {
  // Starting later than the world's first frame shows that the wait is measured from the task's
  // own start.
  Frames(3);
  const uint64_t started = world.GetTime().frameCount;
  waiter->StartTask(waiter->WaitOneSecond());
  Frames(58);
  EXPECT_EQ(waiter->resumedAt, 0u);
  Frames(1);
  EXPECT_EQ(waiter->resumedAt, started + 59);
}

TEST_F(TaskTest, StoppedTaskNeverResumes) {
  engine::TaskHandle h = waiter->StartTask(waiter->CountFrames());
  EXPECT_EQ(waiter->steps, 1) << "runs at once up to its first wait";
  Frames(2);
  EXPECT_EQ(waiter->steps, 3);
  EXPECT_TRUE(h.IsRunning());
  h.Stop();
  Frames(5);
  EXPECT_EQ(waiter->steps, 3);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, DeactivatingTheObjectStopsItsTasks) {
  engine::TaskHandle h = waiter->StartTask(waiter->CountFrames());
  waiter->GetGameObject().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Reactivating must not revive the task, so steps keeps the 1 from its start.
  waiter->GetGameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(waiter->steps, 1);
}

TEST_F(TaskTest, DisablingTheComponentAloneKeepsTasksRunning) {
  waiter->StartTask(waiter->CountFrames());
  waiter->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(waiter->steps, 3);
}

TEST_F(TaskTest, DestroyedOwnersTasksNeverTouchIt) {
  engine::TaskHandle h = waiter->StartTask(waiter->WaitOneSecond());
  world.Destroy(&waiter->GetGameObject());
  // At 1/59 s a frame this is about two seconds, well past the one-second wait.
  Frames(120);  // would resume and write into freed memory if it ran
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, SubTasksRunInSequence) {
  waiter->StartTask(waiter->Outer());
  // Half a second is 29.5 frames, so the first Inner resumes on frame 30. The second wait starts
  // there and ends on frame 60.
  Frames(29);
  EXPECT_EQ(waiter->steps, 0);
  Frames(1);
  EXPECT_EQ(waiter->steps, 1);
  Frames(30);
  EXPECT_EQ(waiter->steps, 2);
  EXPECT_EQ(waiter->resumedAt, 60u);
}

TEST_F(TaskTest, WaitUntilAndWaitForTask) {
  bool flag = false;
  int done = 0;
  // The tasks keep references to flag and done, so both variables must outlive them.
  struct Helper {
    static Task Until(bool& f, int& d) {
      co_await engine::WaitUntil([&f] { return f; });
      ++d;
    }
    static Task After(engine::TaskHandle other, int& d) {
      co_await engine::WaitForTask(other);
      d += 10;
    }
  };
  engine::TaskHandle until = waiter->StartTask(Helper::Until(flag, done));
  waiter->StartTask(Helper::After(until, done));
  Frames(3);
  EXPECT_EQ(done, 0);
  flag = true;
  Frames(1);
  // Until adds 1 and After adds 10, both within the single frame after flag is set.
  EXPECT_EQ(done, 11) << "a task waiting for another resumes in the frame the other ends, after it";
}

}  // namespace
