/*
 * Appends single values to the caller's buffer in the form the JSON printer would give them, for
 * the templates in the header to assemble. Any change here must keep that match, including how
 * non-finite floats and invalid UTF-8 come out.
 */
#include "core/serialization/RecordText.h"

#include <array>
#include <charconv>

namespace thunk::detail {

void AppendInteger(std::string& out, int64_t value) {
  // The longest int64_t takes 20 characters with its sign, so the conversion cannot run out of
  // room.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendFloat(std::string& out, float value, int& nonFinite) {
  if (!std::isfinite(value)) {
    ++nonFinite;
    out += '0';
    return;
  }
  // The printer's own shortest form of the double the JSON value would hold.
  std::array<char, 64> buffer;
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), StoredDouble(value));
  out.append(buffer.data(), end);
}

void AppendString(std::string& out, std::string_view text) {
  // The whole text is checked before anything is appended, so handing over to the printer never
  // leaves half a string behind.
  for (unsigned char c : text) {
    if (c >= 0x80) {
      // Past ASCII the printer decides what is valid UTF-8 and what it replaces.
      out += engine::Json(text).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
      return;
    }
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
          out.append(escape, sizeof escape);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendBreak(std::string& out, int depth) {
  out += '\n';
  // Four spaces a level, so depth 2 indents by 8.
  out.append(static_cast<size_t>(depth) * 4, ' ');
}

}  // namespace thunk::detail
