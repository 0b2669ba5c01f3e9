#pragma once
// A token bucket per client address: `burst` requests at once, refilled at `perSecond`.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace thunk::server {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}
  // Takes one token of the address; false when it has none left.
  bool Allow(const std::string& address);

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point last;
  };
  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace thunk::server
