// The HTTP client's share of a frame: one Poll with 20 requests open on a local port that
// accepts them and never answers (goal: under 50 us a frame).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "engine/net/HttpClient.h"

namespace {

// A listening socket on a free port that never accepts; the kernel completes the connections.
struct SilentPort {
  SilentPort() {
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    listen(socket_, 128);
    port = ntohs(address.sin_port);
  }
  ~SilentPort() { close(socket_); }
  int socket_ = -1;
  int port = 0;
};

void BM_PollTwentyOpenRequests(benchmark::State& state) {
  SilentPort silent;
  engine::net::HttpClient client;
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/healthcheck/";
  for (int i = 0; i < 20; ++i) client.Start({.url = url, .timeoutMs = 600000});
  // Connected and waiting for their answers before the measured frames.
  for (int i = 0; i < 50; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const long before = bench::Allocations();
  for (auto _ : state) {
    client.Poll();
    benchmark::ClobberMemory();
  }
  state.counters["open"] = client.Running();
  state.counters["allocs_per_poll"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PollTwentyOpenRequests)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
