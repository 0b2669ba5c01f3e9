/*
 * Formats a vector as text through std::to_chars, which ignores the locale, so 0.5 is written with
 * a point everywhere.
 */
#include "core/records/SerializableVector3.h"

#include <charconv>

namespace thunk {
namespace {

std::string FloatText(float f) {
  // The shortest form of a float, such as -1.1754944e-38, fits well within 32 characters.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

std::string SerializableVector3::ToString() const {
  std::string text = "[";
  text.append(FloatText(x)).append(", ").append(FloatText(y)).append(", ").append(FloatText(z)).append("]");
  return text;
}

}  // namespace thunk
