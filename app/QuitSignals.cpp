#include "QuitSignals.h"

#include <csignal>

namespace thunk::app {
namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) { received = signal; }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Our handler stays: the window's device layer leaves handlers it did not set alone.
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignal() { return received; }

}  // namespace thunk::app
