#pragma once
// An SNTP client: each request asks the time server once over UDP on a worker thread of the
// client's own, with 5 s send and receive time-outs. The client owns its workers: its
// destruction wakes every one still waiting, closes its socket and joins it, so no worker
// outlives the state it writes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::net {

class NetworkTimeClient {
 public:
  NetworkTimeClient(std::string host, int port, int timeoutMs = 5000);
  ~NetworkTimeClient();
  NetworkTimeClient(const NetworkTimeClient&) = delete;
  NetworkTimeClient& operator=(const NetworkTimeClient&) = delete;

  // Starts one request; its number, from 1 up.
  int Discover();
  // Milliseconds since 1900-01-01 00:00 UTC received for the request; nothing until (or
  // unless) a good answer has arrived.
  std::optional<int64_t> Received(int request) const;
  int Running() const;

  // A server's answer: 48 bytes, mode 4 (server), a transmit time other than zero.
  static std::optional<int64_t> ParseAnswer(const unsigned char* data, size_t size);

 private:
  void Ask(int request);
  std::string host_;
  int port_;
  int timeoutMs_;
  int stopFd_ = -1;  // readable once the client is being destroyed
  int index_ = 0;
  mutable std::mutex mutex_;
  std::map<int, int64_t> received_;
  int running_ = 0;
  std::vector<std::thread> workers_;
};

}  // namespace engine::net
