#pragma once
// gzip decompression with a cap on the output, so a small bomb cannot take the memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The decompressed bytes of one gzip stream; nothing when the data is not gzip, is cut short
// or would decompress past maxOutput bytes (error, when given, then says which).
std::optional<std::string> Gunzip(std::string_view data, size_t maxOutput, std::string* error = nullptr);

}  // namespace engine
