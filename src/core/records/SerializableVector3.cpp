#include "core/records/SerializableVector3.h"

#include <charconv>

namespace thunk {
namespace {

std::string FloatText(float f) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace

std::string SerializableVector3::ToString() const {
  return "[" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + "]";
}

}  // namespace thunk
