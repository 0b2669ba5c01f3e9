#pragma once
// A list of handlers, each a target object and one of its methods, called in subscription
// order. Adding and removing replace the list by compare-and-swap; a firing reads the list
// once, so changes made by a handler take effect from the next firing.
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Multicast {
 public:
  Multicast() : list_(std::make_shared<const List>()) {}
  Multicast(const Multicast&) = delete;
  Multicast& operator=(const Multicast&) = delete;

  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Handler h = Make(target, method);
    Replace([&h](const List& old) {
      auto next = std::make_shared<List>(old);
      next->push_back(h);
      return next;
    });
  }

  // Removes the last occurrence; a handler not in the list leaves it unchanged.
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    Handler h = Make(target, method);
    Replace([&h](const List& old) {
      auto next = std::make_shared<List>(old);
      for (auto it = next->rbegin(); it != next->rend(); ++it) {
        if (*it == h) {
          next->erase(std::next(it).base());
          break;
        }
      }
      return next;
    });
  }

  void Fire(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    for (const Handler& h : *list) h.call(h, args...);
  }

  int Count() const { return static_cast<int>(list_.load()->size()); }
  bool Empty() const { return list_.load()->empty(); }
  void Clear() { list_.store(std::make_shared<const List>()); }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    void* target;
    MethodBytes method;
    void (*call)(const Handler&, Args...);
    bool operator==(const Handler& o) const { return target == o.target && method == o.method && call == o.call; }
  };
  using List = std::vector<Handler>;

  template <class T>
  static Handler Make(T* target, void (T::*method)(Args...)) {
    using Method = void (T::*)(Args...);
    static_assert(sizeof(Method) <= sizeof(MethodBytes));
    Handler h{target, {}, nullptr};
    std::memcpy(h.method.data(), &method, sizeof(Method));
    h.call = [](const Handler& self, Args... args) {
      Method m;
      std::memcpy(&m, self.method.data(), sizeof(Method));
      (static_cast<T*>(self.target)->*m)(args...);
    };
    return h;
  }

  template <class F>
  void Replace(F build) {
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
      next = build(*old);
    } while (!list_.compare_exchange_weak(old, next));
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace engine
