/*
 * Refills an address's bucket from the time since its last request, so no timer is needed; one
 * mutex guards the table.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace thunk::server {

bool RateLimiter::Allow(const std::string& address) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // Forget idle addresses now and then, so the table stays small.
  if (buckets_.size() > 10000) {
    for (auto it = buckets_.begin(); it != buckets_.end();)
      it = now - it->second.last > std::chrono::minutes(10) ? buckets_.erase(it) : std::next(it);
  }
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - bucket.last).count();
    // At 20 a second and a burst of 40, an empty bucket holds 10 tokens after 0.5 s and stops at
    // 40 after 2 s.
    bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
    bucket.last = now;
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace thunk::server
