/*
 * Runs zlib's inflate over the input, filling a fixed 16 KB buffer step by step and appending each
 * piece to the result. The size is checked before a piece is added, so the result never grows past
 * maxOutput. Each return after inflateInit2 has succeeded is preceded by inflateEnd, which frees
 * zlib's state.
 */
#include "engine/compression/Gunzip.h"

#include <zlib.h>

namespace engine {

std::optional<std::string> Gunzip(std::string_view data, size_t maxOutput, std::string* error) {
  const auto fail = [error](const char* why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  z_stream stream{};
  // 16 + 15: a gzip header and the largest window.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return fail("cannot start zlib");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[16384];
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      inflateEnd(&stream);
      return fail(result == Z_BUF_ERROR ? "the gzip data is cut short" : "not gzip data");
    }
    const size_t produced = sizeof buffer - stream.avail_out;
    // Exactly maxOutput bytes still pass: with a cap of 20000, pieces of 16384 and 3617 bytes
    // reach 20001 and fail.
    if (out.size() + produced > maxOutput) {
      inflateEnd(&stream);
      return fail("the data decompresses past its cap");
    }
    out.append(buffer, produced);
    if (result == Z_OK && produced == 0 && stream.avail_in == 0) {
      inflateEnd(&stream);
      return fail("the gzip data is cut short");
    }
  }
  inflateEnd(&stream);
  return out;
}

}  // namespace engine
