/*
 * Opens loopback sockets for tests, both kinds through one bind helper. The TCP port only listens;
 * the UDP one runs a thread that passes each datagram to the callback and sends back the result.
 * That callback therefore runs off the test's thread.
 */
#include "LocalSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

namespace {

int Bound(int type, int& port) {
  const int s = socket(AF_INET, type, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(s);
    return -1;
  }
  // The address left its port at zero, so the kernel picked one; getsockname reads it back.
  port = ntohs(address.sin_port);
  return s;
}

}  // namespace

SilentTcpPort::SilentTcpPort() {
  socket_ = Bound(SOCK_STREAM, port_);
  if (socket_ >= 0) listen(socket_, 64);
}

SilentTcpPort::~SilentTcpPort() {
  if (socket_ >= 0) close(socket_);
}

UdpResponder::UdpResponder(std::function<std::string(const std::string&)> answer) : answer_(std::move(answer)) {
  socket_ = Bound(SOCK_DGRAM, port_);
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{socket_, POLLIN, 0};
      // The 20 ms timeout lets the loop notice stop_ when no datagram comes.
      if (poll(&p, 1, 20) <= 0) continue;
      char buffer[512];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t n = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (n < 0) continue;
      ++received_;
      const std::string reply = answer_(std::string(buffer, static_cast<size_t>(n)));
      if (!reply.empty())
        sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
    }
  });
}

UdpResponder::~UdpResponder() {
  // The thread must be joined before the close, because it still polls socket_.
  stop_ = true;
  thread_.join();
  if (socket_ >= 0) close(socket_);
}

}  // namespace test
