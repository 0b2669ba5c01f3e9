/*
 * Asks a time server over UDP, with one worker thread for each request. Discover hands out a
 * number and starts Ask, which waits for a reply or the stop signal and files a good answer under
 * that number. The mutex guards the answers and the running count; index_ and workers_ are outside
 * it, so Discover must not be called from two threads at once.
 */
#include "engine/net/NetworkTimeClient.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace engine::net {

namespace {

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

NetworkTimeClient::NetworkTimeClient(std::string host, int port, int timeoutMs)
    : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs), stopFd_(eventfd(0, EFD_CLOEXEC)) {}

NetworkTimeClient::~NetworkTimeClient() {
  const uint64_t one = 1;
  // Nobody reads the event back, so it stays readable and wakes all waiting workers, not just one.
  // It is closed only after the joins, as workers poll it.
  if (stopFd_ >= 0) (void)!write(stopFd_, &one, sizeof one);
  for (std::thread& worker : workers_) worker.join();
  if (stopFd_ >= 0) close(stopFd_);
}

std::optional<int64_t> NetworkTimeClient::ParseAnswer(const unsigned char* data, size_t size) {
  if (size != 48 || (data[0] & 0x7) != 4) return std::nullopt;
  const uint32_t seconds = BigEndian32(data + 40);
  const uint32_t fraction = BigEndian32(data + 44);
  if (seconds == 0 && fraction == 0) return std::nullopt;
  // The fraction counts 1/2^32 of a second, and its product with 1000 needs 64 bits: 10 seconds
  // and 0x80000000 give 10500.
  return int64_t{seconds} * 1000 + static_cast<int64_t>((uint64_t{fraction} * 1000) >> 32);
}

int NetworkTimeClient::Discover() {
  const int request = ++index_;
  {
    std::lock_guard lock(mutex_);
    // Counted before the thread exists, so Running includes the request as soon as Discover
    // returns.
    ++running_;
  }
  workers_.emplace_back([this, request] { Ask(request); });
  return request;
}

std::optional<int64_t> NetworkTimeClient::Received(int request) const {
  std::lock_guard lock(mutex_);
  auto it = received_.find(request);
  if (it == received_.end()) return std::nullopt;
  return it->second;
}

int NetworkTimeClient::Running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void NetworkTimeClient::Ask(int request) {
  std::optional<int64_t> answer;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(port_);
  if (getaddrinfo(host_.c_str(), port.c_str(), &hints, &found) == 0 && found) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    unsigned char buffer[48] = {0x1B};
    if (s >= 0 && connect(s, found->ai_addr, found->ai_addrlen) == 0 && send(s, buffer, sizeof buffer, 0) == 48) {
      pollfd wait[2] = {{s, POLLIN, 0}, {stopFd_, POLLIN, 0}};
      if (poll(wait, 2, timeoutMs_) > 0 && (wait[0].revents & POLLIN) && !(wait[1].revents & POLLIN)) {
        // Larger than a valid answer, so an overlong datagram fails the size check instead of
        // being cut to 48 bytes.
        unsigned char reply[64];
        const ssize_t n = recv(s, reply, sizeof reply, 0);
        if (n > 0) answer = ParseAnswer(reply, static_cast<size_t>(n));
      }
    }
    if (s >= 0) close(s);
  }
  if (found) freeaddrinfo(found);
  std::lock_guard lock(mutex_);
  if (answer) received_[request] = *answer;
  --running_;
}

}  // namespace engine::net
