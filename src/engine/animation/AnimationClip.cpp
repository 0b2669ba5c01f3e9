/*
 * Works out how long a clip lasts: a positive set length wins over the latest key or event.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Length() const {
  if (length > 0) return length;
  float l = 0;
  for (const AnimationTrack& t : tracks) l = std::max(l, t.curve.LastKeyTime());
  for (const AnimationEvent& e : events) l = std::max(l, e.time);
  return l;
}

}  // namespace engine
