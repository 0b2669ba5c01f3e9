#pragma once
// Base of everything the scene owns. Every object takes a slot in a global table with a
// generation, so a Ref to a destroyed object tests as missing instead of dangling.
#include <cstdint>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the life of the process.
  uint64_t InstanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }
  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

  static bool IsAlive(uint32_t slot, uint32_t generation);

 private:
  uint32_t slot_;
  uint32_t generation_;
};

// A non-owning reference that reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }  // NOLINT: implicit like a pointer

  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (p) {
      slot_ = p->Slot();
      generation_ = p->Generation();
    }
  }
  T* Get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
