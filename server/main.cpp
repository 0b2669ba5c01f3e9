// thunk-server: the game's own server.
#include <csignal>
#include <cstdio>
#include <string_view>
#include <thread>

#include "PatchCommand.h"
#include "PushService.h"
#include "Server.h"
#include "ServerLog.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "patch") return thunk::server::RunPatchCommand(argc - 1, argv + 1);
  // The admin command queues a push message and ends.
  if (argc >= 2 && std::string_view(argv[1]) == "push") return thunk::server::RunPushCommand(argc - 1, argv + 1);
  const auto parsed = thunk::server::ParseServerOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const thunk::server::ServerOptions& options = *parsed.options;

  // SIGTERM and SIGINT stop the server from a thread of its own, outside any handler.
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGTERM);
  sigaddset(&quit, SIGINT);
  pthread_sigmask(SIG_BLOCK, &quit, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  auto storage = thunk::server::OpenStorage(options.database);
  if (!storage->Open()) return 1;
  thunk::server::Server server(options, std::move(storage));
  const int port = server.Bind();
  if (port < 0) return 1;
  std::printf("listening on %s:%d\n", options.address.c_str(), port);
  std::fflush(stdout);

  std::thread waiter([&] {
    int signal = 0;
    sigwait(&quit, &signal);
    thunk::server::LogLine("stopping");
    server.Stop();
  });
  waiter.detach();
  return server.Listen() ? 0 : 1;
}
