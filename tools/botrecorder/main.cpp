// Records the opponent's throws for every Fight level and writes "BotsData/BotsData".
// Usage: botrecorder [--data DIR] [--out FILE]. Exit 0 when written, 1 when a platform has
// no robust throw (the message names level and platform), 2 for a bad command line.
#include <cstdio>
#include <fstream>
#include <string>

#include "BotRecorder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
  std::string data, out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--data" || arg == "--out") && i + 1 < argc) {
      (arg == "--data" ? data : out) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: botrecorder [--data DIR] [--out FILE]\n");
      return 2;
    }
  }
  engine::Log::SetConsole(false);
  engine::Log::AddSink([](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
  });
  thunk::tools::BotRecorder recorder(data);
  if (out.empty()) out = engine::Resources::DataRoot() + "/BotsData/BotsData.json";
  auto result = recorder.RecordAll([](int level, size_t platforms, long throws, double seconds) {
    std::printf("level %d: %zu platforms, %ld throws, %.2f s\n", level, platforms, throws, seconds);
  });
  if (!result) {
    std::fprintf(stderr, "%s\n", recorder.error().c_str());
    return 1;
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << result->ToText();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
