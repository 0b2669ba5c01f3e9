#pragma once
// The local stand-in of a store, put in place by the host's --test-store: every confirmed
// purchase is booked and logged, and nothing is charged.
#include <string>
#include <vector>

#include "platform/StoreDevice.h"

namespace thunk::platform {

class TestStoreDevice final : public StoreDevice {
 public:
  bool Sells() const override { return true; }
  bool Purchase(const std::string& product) override;

  // The products booked, in order.
  const std::vector<std::string>& Purchases() const { return purchases_; }

 private:
  std::vector<std::string> purchases_;
};

}  // namespace thunk::platform
