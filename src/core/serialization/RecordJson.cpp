/*
 * Holds the parts of the JSON conversion that need no template: number conversion with range
 * checks, member lookup and error texts. The readers check a value's type and range before
 * narrowing it and leave through Fail, which throws RecordFormatError with the path of the value.
 */
#include "core/serialization/RecordJson.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace thunk::detail {

std::string JsonPath::Text() const {
  std::vector<const JsonPath*> chain;
  // Walks from the value up to the root, which has neither parent nor member and adds nothing. The
  // reversed chain then reads from the outside in, as in items[3].value.
  for (const JsonPath* p = this; p && (p->parent || p->member); p = p->parent) chain.push_back(p);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const JsonPath& step = **it;
    if (step.member) {
      if (!text.empty()) text += '.';
      text += step.member;
    } else {
      text += '[' + std::to_string(step.index) + ']';
    }
  }
  return text;
}

const char* JsonTypeName(const engine::Json& value) {
  switch (value.type()) {
    case engine::Json::value_t::null: return "null";
    case engine::Json::value_t::object: return "an object";
    case engine::Json::value_t::array: return "an array";
    case engine::Json::value_t::string: return "a string";
    case engine::Json::value_t::boolean: return "a boolean";
    case engine::Json::value_t::number_integer:
    case engine::Json::value_t::number_unsigned: return "an integer";
    case engine::Json::value_t::number_float: return "a number with a fraction";
    default: return "an unknown value";
  }
}

void Fail(const JsonPath& path, std::string_view what, const engine::Json& found) {
  std::string text = "member \"" + path.Text() + "\": " + std::string(what) + ", found ";
  // Only single values are quoted; an object or array could be long, so just its type is named.
  if (found.is_primitive() && !found.is_null()) {
    std::string shown = found.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    text += std::string(JsonTypeName(found)) + " " + shown;
  } else {
    text += JsonTypeName(found);
  }
  throw RecordFormatError(text);
}

engine::Json FloatToJson(float f, int& nonFinite) {
  if (!std::isfinite(f)) {
    ++nonFinite;
    // This is the integer 0, so it prints as 0 and not 0.0.
    return 0;
  }
  return StoredDouble(f);
}

double StoredDouble(float f) {
  char buffer[32];
  // One byte is held back for the terminator that strtod needs. For 0.1f the buffer holds 0.1, and
  // the double read back prints as 0.1 instead of 0.10000000149011612.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  // Going through double can round differently from going straight to float in rare cases;
  // then the exact double of f is written instead.
  const double shortest = std::strtod(buffer, nullptr);
  return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

int64_t ReadInteger(const engine::Json& value, int64_t min, int64_t max, const JsonPath& path) {
  // The library's is_number_integer is also true for unsigned numbers, which are compared
  // separately below because they may exceed int64_t.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const int64_t v = value.get<int64_t>();
    if (v < min || v > max) Fail(path, "out of range", value);
    return v;
  }
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    // Relies on max not being negative. min needs no check here as long as it is zero or less,
    // which holds for the callers in RecordJson.h.
    if (v > static_cast<uint64_t>(max)) Fail(path, "out of range", value);
    return static_cast<int64_t>(v);
  }
  if (value.is_number_float()) {
    // A whole number written with a fraction part (as 100.0) is taken as the integer.
    const double v = value.get<double>();
    // 100.5 stops here; so would NaN, which is unequal to itself.
    if (v != std::trunc(v)) Fail(path, "expected an integer", value);
    // The largest int64_t rounds up to 2^63 as a double, so the last comparison alone would admit
    // 2^63, which the cast cannot hold. The strict comparison with 2^63 shuts it out.
    if (!(v >= static_cast<double>(min) && v < -static_cast<double>(std::numeric_limits<int64_t>::min()) &&
          v <= static_cast<double>(max)))
      Fail(path, "out of range", value);
    const int64_t whole = static_cast<int64_t>(v);
    if (whole < min || whole > max) Fail(path, "out of range", value);
    return whole;
  }
  Fail(path, "expected an integer", value);
}

float ReadFloat(const engine::Json& value, const JsonPath& path) {
  if (!value.is_number()) Fail(path, "expected a number", value);
  const double v = value.get<double>();
  // Below the midpoint between the largest float and 2^128 a value still rounds to a float.
  static const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  // Written as a negated comparison so that NaN fails as well; 1e39 is rejected, while integers in
  // range are accepted.
  if (!(std::fabs(v) < limit)) Fail(path, "out of range for a float", value);
  return static_cast<float>(v);
}

const engine::Json* FindMember(const engine::Json::object_t& map, std::string_view name, size_t& cursor) {
  const Members& object = MembersOf(map);
  // With x and z stored, finding x sets cursor to 1; the search for y scans in vain and leaves it
  // there, so z is found at once.
  if (cursor < object.size() && object[cursor].first == name) return &object[cursor++].second;
  for (size_t i = 0; i < object.size(); ++i) {
    if (object[i].first == name) {
      cursor = i + 1;
      return &object[i].second;
    }
  }
  return nullptr;
}

}  // namespace thunk::detail
