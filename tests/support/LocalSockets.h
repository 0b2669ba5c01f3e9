#pragma once
// Sockets on 127.0.0.1 for network tests: a TCP port that accepts connections and never
// answers, and a UDP responder that answers each datagram as the test says.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace test {

// Listens on a free port; the kernel completes every connection, nothing ever answers.
class SilentTcpPort {
 public:
  SilentTcpPort();
  ~SilentTcpPort();
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int socket_ = -1;
  int port_ = -1;
};

// Answers every datagram on a free UDP port with what `answer` makes of it; an empty answer
// sends nothing.
class UdpResponder {
 public:
  explicit UdpResponder(std::function<std::string(const std::string&)> answer);
  ~UdpResponder();
  int Port() const { return port_; }
  int Received() const { return received_; }

 private:
  std::function<std::string(const std::string&)> answer_;
  int socket_ = -1;
  int port_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int> received_{0};
  std::thread thread_;
};

}  // namespace test
