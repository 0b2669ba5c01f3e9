#pragma once
// Where the level generators take their random draws: the engine's random source unless a
// test hands them a scripted one. An integer draw between a and b gives a to b - 1; a real
// draw gives a to b with both ends possible.
namespace thunk {

class LevelDraws {
 public:
  virtual ~LevelDraws() = default;
  virtual int Range(int a, int b);
  virtual float Range(float a, float b);

  // The engine's random source.
  static LevelDraws& Engine();
};

}  // namespace thunk
