/*
 * Tests an address step by step and returns the first reason against it, or an empty string. The
 * host is what lies between "//" and the first "/", "?" or "#", less any user part and port.
 */
#include "screens/SafeLink.h"

#include <cctype>

namespace thunk {

std::string SafeLink::Refusal(std::string_view url) {
  if (url.empty()) return "no address";
  if (url.size() > kMaxBytes) return "longer than 2048 bytes";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "a space or control character";
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return "no scheme";
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "not http or https";
  if (url.substr(colon + 1, 2) != "//") return "no host";
  const std::string_view rest = url.substr(colon + 3);
  const size_t end = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, end);
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  if (const size_t port = host.rfind(':'); port != std::string_view::npos && host.find(']') == std::string_view::npos)
    host = host.substr(0, port);
  if (host.empty()) return "no host";
  return {};
}

}  // namespace thunk
