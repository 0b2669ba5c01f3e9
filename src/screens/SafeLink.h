#pragma once
// The one check every outside address passes before it is opened: http or https (the scheme
// in any case), a host, no space or control character, at most 2,048 bytes.
#include <string>
#include <string_view>

namespace thunk {

struct SafeLink {
  static constexpr size_t kMaxBytes = 2048;
  // Empty when the address may be opened, else why not.
  static std::string Refusal(std::string_view url);
  static bool Openable(std::string_view url) { return Refusal(url).empty(); }
};

}  // namespace thunk
