#pragma once
// The game scene with the hosts' real HTTP and remote-configuration devices, for tests that
// run against our server or a local socket. Frames run as fast as they can; waiting on the
// network is bounded by a frame count, never by the clock.
#include <chrono>
#include <functional>
#include <thread>

#include "GameSceneFixture.h"
#include "platform/NetHttpDevice.h"
#include "platform/OnlineRemoteConfigDevice.h"

namespace test {

class OnlineSceneTest : public GameSceneTest {
 protected:
  OnlineSceneTest() {
    Platform().Install<thunk::platform::NetHttpDevice>();
    Platform().Install<thunk::platform::OnlineRemoteConfigDevice>();
  }
  // Steps frames (with a short pause for the network between them) until `done` or the
  // frame budget runs out; the frames it took, or -1.
  int FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      Frames(1);
      if (done()) return frame;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }
};

}  // namespace test
