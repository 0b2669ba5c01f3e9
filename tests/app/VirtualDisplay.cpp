/*
 * Runs a private Xvfb server as a child process and talks to it as an ordinary X client. The
 * constructor picks a free display number, forks the server and polls until a connection succeeds;
 * the destructor stops it. Closing a window uses a short connection of its own.
 */
#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace test {

VirtualDisplay::VirtualDisplay() {
  // Starting from the process id keeps tests that run side by side from mostly trying the same
  // number.
  for (int n = 90 + getpid() % 50; n < 200 && !pid_; ++n) {
    if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
        std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      continue;
    name_ = ":" + std::to_string(n);
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
      // Reached only if exec failed; _exit skips the exit handlers copied from the parent.
      _exit(127);
    }
  }
  // Waits up to 500 * 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && pid_ > 0; ++i) {
    if (Display* d = XOpenDisplay(name_.c_str())) {
      XCloseDisplay(d);
      ready_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Reaps the child, which would otherwise stay a zombie.
    waitpid(pid_, nullptr, 0);
  }
}

bool VirtualDisplay::CloseWindow(const std::string& title) const {
  Display* d = XOpenDisplay(name_.c_str());
  if (!d) return false;
  bool sent = false;
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !sent; ++i) {
      char* name = nullptr;
      if (XFetchName(d, children[i], &name) && name) {
        if (title == name) {
          XEvent e{};
          e.xclient.type = ClientMessage;
          e.xclient.window = children[i];
          e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
          e.xclient.format = 32;
          e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
          e.xclient.data.l[1] = CurrentTime;
          sent = XSendEvent(d, children[i], False, NoEventMask, &e) != 0;
        }
        XFree(name);
      }
    }
    if (children) XFree(children);
  }
  XFlush(d);
  XCloseDisplay(d);
  return sent;
}

}  // namespace test
