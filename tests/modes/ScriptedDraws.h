#pragma once
// Level draws a test scripts: queued answers in call order, each kind on its own queue; an
// empty queue answers the lower end. Every call is kept with its range.
#include <deque>
#include <vector>

#include "modes/LevelDraws.h"

namespace test {

class ScriptedDraws : public thunk::LevelDraws {
 public:
  struct Call {
    bool real;
    float a, b;
  };
  int Range(int a, int b) override {
    calls.push_back({false, static_cast<float>(a), static_cast<float>(b)});
    if (ints.empty()) return a;
    const int v = ints.front();
    ints.pop_front();
    return v;
  }
  float Range(float a, float b) override {
    calls.push_back({true, a, b});
    if (reals.empty()) return a;
    const float v = reals.front();
    reals.pop_front();
    return v;
  }

  std::deque<int> ints;
  std::deque<float> reals;
  std::vector<Call> calls;
};

}  // namespace test
