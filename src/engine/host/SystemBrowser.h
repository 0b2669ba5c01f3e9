#pragma once
// The desktop's browser, through SDL (loaded on first use).
#include <string>

namespace engine::SystemBrowser {

// Opens the address in the user's browser; false (logged) when it could not.
bool Open(const std::string& url);

}  // namespace engine::SystemBrowser
