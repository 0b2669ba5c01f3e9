#pragma once
// Throws catalogue weapons from the spawn platform of the main scene with one grid of
// scripted throws (the force, spin and length an ordinary swipe of each grid point gives the
// weapon) and counts what became of each throw.
#include <string>
#include <vector>

#include "engine/runtime/World.h"

namespace thunk::tools {

struct SweepResult {
  int index = 0;
  std::string name;
  int throws = 0;
  int sticks = 0;
  int oneTurn = 0;    // sticks after about one turn
  int twoTurns = 0;   // sticks after about two turns
  int watchEnded = 0;  // throws the anti-stuck watch ended
  std::string grid;   // one mark per throw: 'x' a stick, '.' a loss, 'w' the watch
  double StickRate() const { return throws ? static_cast<double>(sticks) / throws : 0; }
};

class WeaponSweep {
 public:
  // The swipe grid, in world units (a medium swipe is about 5 across and 22 up): 3 widths by
  // 14 heights, from a short hop to a long throw.
  static constexpr float kDx[] = {2, 4, 7};
  static constexpr float kDy[] = {12, 14, 16, 17.5f, 19, 20.5f, 22, 23.5f, 25, 27, 29, 31.5f, 34, 37};
  static constexpr int kGrid = 42;

  WeaponSweep();
  ~WeaponSweep();
  SweepResult Sweep(int index);
  // The same with a grid of one's own (exploring a new grid).
  SweepResult Sweep(int index, const std::vector<float>& dxs, const std::vector<float>& dys);

 private:
  void Frames(int n);
  std::string profile_;
  engine::World world_;
};

}  // namespace thunk::tools
