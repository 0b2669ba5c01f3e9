/*
 * Keeps recent frame times in a ring buffer and writes the figures drawn from it to a text. Update
 * stores the newest time first, so the line includes the current frame.
 */
#include "screens/FpsReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

namespace thunk {

void FpsReadout::OnEnable() {
  // The old times stay in the array but are not read, because the sums stop at count_.
  count_ = 0;
  next_ = 0;
}

void FpsReadout::Update() {
  times_[static_cast<size_t>(next_)] = engine::Time::UnscaledDeltaTime();
  // After slot 119 comes slot 0, which holds the oldest time.
  next_ = (next_ + 1) % kFrames;
  count_ = std::min(count_ + 1, kFrames);
  if (!text) return;
  char line[96];
  std::snprintf(line, sizeof line, "%d FPS\nmean %.1f ms  worst %.1f ms", FramesPerSecond(), MeanFrameTime() * 1000,
                WorstFrameTime() * 1000);
  text->SetText(line);
}

double FpsReadout::MeanFrameTime() const {
  if (count_ == 0) return 0;
  double sum = 0;
  for (int i = 0; i < count_; ++i) sum += times_[static_cast<size_t>(i)];
  return sum / count_;
}

double FpsReadout::WorstFrameTime() const {
  double worst = 0;
  for (int i = 0; i < count_; ++i) worst = std::max(worst, times_[static_cast<size_t>(i)]);
  return worst;
}

int FpsReadout::FramesPerSecond() const {
  const double mean = MeanFrameTime();
  // A mean of 0.0167 s gives 59.9, shown as 60.
  return mean > 0 ? static_cast<int>(std::lround(1.0 / mean)) : 0;
}

}  // namespace thunk
