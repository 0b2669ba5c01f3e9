#pragma once
// Runs the game binary as a child process with an argument list (no shell), its standard
// error caught, optionally with extra environment variables, for the host tests.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace test {

struct HostRun {
  int exitCode = -1;  // -1 when the child did not exit normally (a crash, an abort)
  std::string errors;  // what it wrote to standard error
};

class HostProcess {
 public:
  // Starts THUNK_TEST_BIN with args; env entries are set (an empty value unsets).
  HostProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  void Signal(int signal);
  // Waits up to seconds for the exit; kills the child when it takes longer.
  HostRun Wait(double seconds = 120);

 private:
  pid_t pid_ = -1;
  std::string errorsFile_;
};

// Starts, waits, returns the exit code and standard error.
HostRun RunHost(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
std::string ReadText(const std::string& path);
// Polls a file until it holds text; false after seconds.
bool WaitForText(const std::string& path, const std::string& text, double seconds);

}  // namespace test
