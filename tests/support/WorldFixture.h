#pragma once
// A fresh world per test, with every static list reset before and after.
#include <gtest/gtest.h>

#include "engine/base/Statics.h"
#include "engine/runtime/World.h"

namespace test {

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { engine::Statics::ResetAll(); }
  ~WorldTest() override { engine::Statics::ResetAll(); }

  // Steps n frames of dt seconds.
  void Frames(int n, double dt = 1.0 / 59.0) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  engine::World world;
};

}  // namespace test
