#pragma once
// A list of handlers, each a target object and one of its methods, called in subscription
// order. Adding and removing replace the list; a firing reads the list once, so changes made
// by a handler take effect from the next firing. The list replaced last is kept and written
// over at the next change once no firing holds it, so subscribing again allocates nothing.
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

template <class... Args>
class Multicast {
 public:
  Multicast() : list_(std::make_shared<List>()) {}
  Multicast(const Multicast&) = delete;
  Multicast& operator=(const Multicast&) = delete;

  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Handler h = Make(target, method);
    Replace([&h](List& next) { next.push_back(h); });
  }

  // Removes the last occurrence; a handler not in the list leaves it unchanged.
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    Handler h = Make(target, method);
    Replace([&h](List& next) {
      for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (*it == h) {
          next.erase(std::next(it).base());
          break;
        }
      }
    });
  }

  void Fire(Args... args) const {
    std::shared_ptr<const List> list = list_.load();
    for (const Handler& h : *list) h.call(h, args...);
  }

  int Count() const { return static_cast<int>(list_.load()->size()); }
  bool Empty() const { return list_.load()->empty(); }
  void Clear() {
    Replace([](List& next) { next.clear(); });
  }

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

  // Writes the changed list into the spare one when nothing else holds it, else into a new one.
  template <class F>
  void Replace(F edit) {
    std::lock_guard<std::mutex> lock(writing_);
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<List> next = std::move(spare_);
    if (!next || next.use_count() != 1) next = std::make_shared<List>();
    *next = *old;
    edit(*next);
    list_.store(next);
    spare_ = std::const_pointer_cast<List>(std::move(old));
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::shared_ptr<List> spare_;
  std::mutex writing_;
};

}  // namespace engine
