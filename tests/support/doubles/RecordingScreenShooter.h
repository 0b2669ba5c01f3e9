#pragma once
// The record screenshot of tests: keeps the shots asked for.
#include "services/ScreenShooter.h"

namespace test {

class RecordingScreenShooter : public thunk::ScreenShooter {
 public:
  void TakeScreenshoot(bool pause) override {
    ++shots;
    lastPause = pause;
  }
  int shots = 0;
  bool lastPause = false;
};

}  // namespace test
