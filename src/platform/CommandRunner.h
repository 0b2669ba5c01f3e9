#pragma once
// Runs another program, without a shell: the arguments go as they are. Devices that drive
// a system tool take a runner, so tests put a recording one in its place.
#include <functional>
#include <string>
#include <vector>

namespace thunk::platform {

struct CommandResult {
  int exitCode = 127;  // 127: it could not be started
  std::string output;  // its standard output
};

using CommandRunner = std::function<CommandResult(const std::vector<std::string>& argv)>;

// Starts argv[0] (looked up on PATH), waits for it and answers its exit code and output.
CommandResult RunCommand(const std::vector<std::string>& argv);

}  // namespace thunk::platform
