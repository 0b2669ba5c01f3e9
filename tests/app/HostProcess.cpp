/*
 * Forks and executes the game, sending its standard error to a temporary file that Wait reads back
 * once the child has ended. pid_ is positive only while there is a child to signal or reap, and
 * Signal, Wait and the destructor all depend on that. The text helpers let a test follow a file
 * that the running game is still writing.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace test {
namespace {

// Together with the process id, keeps the error files of several children, and of test programs
// running side by side, apart.
int next = 0;

}  // namespace

HostProcess::HostProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  errorsFile_ = "/tmp/thunk-host-" + std::to_string(getpid()) + "-" + std::to_string(next++) + ".err";
  std::vector<std::string> argv = {THUNK_TEST_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    for (const auto& [name, value] : env) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    const int out = open("/dev/null", O_WRONLY);
    const int err = open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    // execv wants a null-terminated array of mutable pointers; these point into argv's strings,
    // which must stay unchanged until the call.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, and 127 reaches the test as the exit code.
    _exit(127);
  }
}

HostProcess::~HostProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // Reaps the killed child, which would otherwise remain as a zombie.
    waitpid(pid_, nullptr, 0);
  }
  std::remove(errorsFile_.c_str());
}

void HostProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

HostRun HostProcess::Wait(double seconds) {
  HostRun run;
  if (pid_ <= 0) return run;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  // With WNOHANG, waitpid returns 0 as long as the child is running.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The system may reuse a reaped id, so it is forgotten here; otherwise a later Signal or the
  // destructor could hit an unrelated process.
  pid_ = -1;
  // A child killed at the time limit did not exit normally and gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadText(errorsFile_);
  return run;
}

HostRun RunHost(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  HostProcess process(args, env);
  return process.Wait();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WaitForText(const std::string& path, const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    // A file not yet created reads as empty, so waiting can begin before the game opens it.
    if (ReadText(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace test
