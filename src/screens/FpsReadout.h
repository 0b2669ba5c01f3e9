#pragma once
// The developer console's frame-rate read-out: frames per second and the mean and worst
// frame time over the last 120 frames, rewritten every frame while it shows.
#include <array>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace thunk {

class FpsReadout : public engine::Component {
 public:
  static constexpr int kFrames = 120;

  void OnEnable() override;
  void Update() override;

  // Over the frames kept so far (at most kFrames); 0 before the first.
  double MeanFrameTime() const;  // seconds
  double WorstFrameTime() const;  // seconds
  int FramesPerSecond() const;    // 1 / mean, to the nearest whole number

  std::string TypeName() const override { return "FpsReadout"; }

  engine::Ref<engine::Text> text;

 private:
  std::array<double, kFrames> times_{};
  int count_ = 0;
  int next_ = 0;
};

}  // namespace thunk
