// The weapon sweep: every weapon thrown with one grid of 42 scripted throws from the spawn
// platform. Each must stick on 20% to 70% of the grid, after one turn and after two somewhere
// in it, and the anti-stuck watch may end under 2% of all throws.
// Usage: weaponsweep [--sample | --full] [--weapon I]... [--dx A,B.. --dy C,D..]. --sample (what CTest runs) throws 14
// weapons spread over the catalogue; --full throws all 126. Exit 0 when every weapon passes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WeaponSweep.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
  std::vector<int> weapons;
  bool full = false;
  std::vector<float> dxs, dys;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--full") {
      full = true;
    } else if (arg == "--sample") {
      full = false;
    } else if ((arg == "--dx" || arg == "--dy") && i + 1 < argc) {
      // A grid of one's own, to explore: comma-separated world units.
      std::vector<float>& axis = arg == "--dx" ? dxs : dys;
      for (char* p = argv[++i]; *p;) {
        axis.push_back(std::strtof(p, &p));
        if (*p == ',') ++p;
      }
    } else if (arg == "--weapon" && i + 1 < argc) {
      weapons.push_back(std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: weaponsweep [--sample | --full] [--weapon I]...\n");
      return 2;
    }
  }
  if (dxs.empty() != dys.empty()) {
    std::fprintf(stderr, "--dx and --dy go together\n");
    return 2;
  }
  if (weapons.empty())
    for (int i = 0; i < 126; i += full ? 1 : 9) weapons.push_back(i);
  engine::Log::SetConsole(false);
  thunk::tools::WeaponSweep sweep;
  int failed = 0, throws = 0, watched = 0;
  for (int index : weapons) {
    const thunk::tools::SweepResult r = dxs.empty() && dys.empty() ? sweep.Sweep(index) : sweep.Sweep(index, dxs, dys);
    throws += r.throws;
    watched += r.watchEnded;
    const double rate = r.StickRate();
    const bool ok = rate >= 0.2 && rate <= 0.7 && r.oneTurn > 0 && r.twoTurns > 0;
    failed += !ok;
    std::printf("%3d %-14s %s sticks %2d/%d (%3.0f%%) one turn %2d two turns %2d watch %d%s\n", index, r.name.c_str(),
                r.grid.c_str(), r.sticks, r.throws, rate * 100, r.oneTurn, r.twoTurns, r.watchEnded, ok ? "" : "  FAIL");
  }
  const double watchRate = throws ? static_cast<double>(watched) / throws : 0;
  std::printf("%zu weapons, %d out of range; the watch ended %d of %d throws (%.1f%%)\n", weapons.size(), failed, watched,
              throws, watchRate * 100);
  return failed == 0 && watchRate < 0.02 ? 0 : 1;
}
