/*
 * Books each purchase of a named product in a list and logs it, while an empty name is refused
 * with an error.
 */
#include "platform/TestStoreDevice.h"

#include "engine/log/Log.h"

namespace thunk::platform {

bool TestStoreDevice::Purchase(const std::string& product) {
  if (product.empty()) {
    engine::Log::Error("[TestStore] a purchase without a product is refused");
    return false;
  }
  purchases_.push_back(product);
  engine::Log::Info("[TestStore] test purchase of " + product + ", nothing charged");
  return true;
}

}  // namespace thunk::platform
