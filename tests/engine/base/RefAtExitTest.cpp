// Refs kept in statics are read by their destructors while the process exits.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Object.h"

namespace {

struct Target : engine::Object {};

// Built before any object exists, so it is torn down after the object table was first used.
struct Holder {
  engine::Ref<Target> ref;
  ~Holder() {
    if (ref.Get()) std::_Exit(3);  // a destroyed target must read as missing
  }
} g_holder;

TEST(RefAtExitTest, StaticRefReadsAsMissingWhileTheProcessExits) {
  EXPECT_EXIT(
      {
        auto* target = new Target;
        g_holder.ref = target;
        delete target;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
