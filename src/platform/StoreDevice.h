#pragma once
// The app store the bank's paid offers are bought in. A purchase is booked only after the
// player confirmed it in the game's purchase window. The null store sells nothing.
#include <string>

namespace thunk::platform {

class StoreDevice {
 public:
  virtual ~StoreDevice() = default;
  // Whether offers can be bought at all.
  virtual bool Sells() const = 0;
  // Books a confirmed purchase of a product; false when refused (nothing may be granted).
  virtual bool Purchase(const std::string& product) = 0;
};

class NullStoreDevice final : public StoreDevice {
 public:
  bool Sells() const override { return false; }
  bool Purchase(const std::string&) override { return false; }
};

}  // namespace thunk::platform
