#pragma once
// The server's log: one line a message on stderr, with the UTC time. Callers never hand it a
// body, a header or a secret.
#include <string_view>

namespace thunk::server {

void LogLine(std::string_view text);

}  // namespace thunk::server
