/*
 * Forks the server binary, learns its port from the first line it prints, and ends it by signal.
 * The child's stdout goes to a pipe read only during construction, and its stderr to a log file in
 * the temporary folder. port_ stays -1 unless that line parses, which is how a failed start shows.
 */
#include "ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace test {

ServerProcess::ServerProcess(const std::vector<std::string>& extra, const std::string& database) {
  std::vector<std::string> args = {THUNK_SERVER_BIN, "--port", "0", "--db",
                                   database.empty() ? dir_.File("server.sqlite") : database};
  args.insert(args.end(), extra.begin(), extra.end());
  int out[2];
  if (pipe(out) != 0) return;
  const std::string log = dir_.File("server.log");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit skips the exit handlers copied from the test process.
    _exit(127);
  }
  // With the parent's write end closed, a child that dies early gives end of file, and the loop
  // below breaks without waiting for the deadline.
  close(out[1]);
  // The first line says where it listens; a server that does not come up in 10 s failed.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
    pollfd p{out[0], POLLIN, 0};
    // Short waits let the deadline be checked even when the server prints nothing.
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  const size_t colon = line.rfind(':');
  if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() { Stop(); }

std::string ServerProcess::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ServerProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // A stop waits for kept-alive connections; a test that still holds one does not wait.
  int status = 0;
  for (int i = 0; i < 60 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(5000);
  // If the loop already reaped the child, this returns -1, not 0, so no signal goes to a pid that
  // is gone.
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  // Makes a second Stop, such as the destructor's, do nothing.
  pid_ = -1;
}

std::string ServerProcess::Log() const {
  std::ifstream in(dir_.File("server.log"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  // Binding to port zero lets the kernel choose; on failure the result stays -1.
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

}  // namespace test
