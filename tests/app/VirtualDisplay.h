#pragma once
// An Xvfb server on a display of its own for one test, stopped at destruction.
#include <sys/types.h>

#include <string>

namespace test {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // True once a client can connect.
  bool Ready() const { return ready_; }
  const std::string& Name() const { return name_; }  // ":93"
  // Asks the top-level window of that title to close, as a window manager's close button
  // does; false when there is no such window.
  bool CloseWindow(const std::string& title) const;

 private:
  pid_t pid_ = 0;
  std::string name_;
  bool ready_ = false;
};

}  // namespace test
