#pragma once
// What a device answers to a request the game polls for once a frame.
#include <string>

namespace thunk::platform {

enum class Progress { Pending, Done, Failed };

// A text answer: the value once Done, the reason once Failed.
struct TextAnswer {
  Progress progress = Progress::Pending;
  std::string value;
};

}  // namespace thunk::platform
