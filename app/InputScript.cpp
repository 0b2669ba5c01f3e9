/*
 * Turns a script of JSON lines into a list of events sorted by frame, ready to be applied one
 * after another. LoadInputScript checks and reads the file and passes its text to
 * ParseInputScript, which goes through it line by line. ReadEvent checks each line and fills one
 * event, giving back a reason when it refuses the line. The first refused line rejects the whole
 * script, so a caller gets either all the events or none.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace thunk::app {
namespace {

constexpr double kMaxCoordinate = 1'000'000;
constexpr int kMaxPointerId = 9;
// A hundred years of 366 days are 3,162,240,000 seconds. That is more than a 32-bit int holds, so
// the product starts with a double.
constexpr double kMaxClockJump = 100.0 * 366 * 24 * 3600;

// A member's reason to refuse the line, empty when it is fine.
std::string CheckNumber(const engine::Json& j, const char* name, double limit) {
  if (!j.contains(name) || !j[name].is_number()) return std::string("needs a number \"") + name + "\"";
  const double v = j[name].get<double>();
  // The finite test is needed because a NaN compares false with the limit and would pass the
  // second test.
  if (!std::isfinite(v) || std::fabs(v) > limit)
    return std::string("\"") + name + "\" is out of range (at most " + std::to_string(static_cast<long long>(limit)) +
           " either way)";
  return "";
}

std::string CheckString(const engine::Json& j, const char* name) {
  if (!j.contains(name) || !j[name].is_string() || j[name].get_ref<const std::string&>().empty())
    return std::string("needs a text \"") + name + "\"";
  return "";
}

// Reads one line into e; the reason it is refused, empty when it is fine.
std::string ReadEvent(const std::string& line, ScriptedEvent& e) {
  auto json = engine::ParseJson(line);
  if (!json || !json->is_object()) return "not a JSON object";
  const engine::Json& j = *json;
  if (!j.contains("frame") || !j["frame"].is_number_integer()) return "needs a whole frame number";
  const engine::Json& frame = j["frame"];
  // Signed and unsigned values are compared in their own type: 9223372036854775808 read as int64_t
  // would turn negative. Only after this check is the cast to int below free of loss.
  const bool fits = frame.is_number_unsigned() ? frame.get<uint64_t>() <= std::numeric_limits<int>::max()
                                               : frame.get<int64_t>() >= 0 && frame.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return "frame is out of range (0 to " + std::to_string(std::numeric_limits<int>::max()) + ")";
  e.frame = static_cast<int>(frame.get<int64_t>());
  if (!j.contains("type") || !j["type"].is_string()) return "needs a text \"type\"";
  const std::string type = j["type"].get<std::string>();
  if (type == "down" || type == "drag" || type == "up") {
    for (const char* axis : {"x", "y"})
      if (std::string why = CheckNumber(j, axis, kMaxCoordinate); !why.empty()) return why;
    if (j.contains("id")) {
      const engine::Json& id = j["id"];
      if (!id.is_number_integer() || (id.is_number_unsigned() ? id.get<uint64_t>() > kMaxPointerId
                                                              : id.get<int64_t>() < 0 || id.get<int64_t>() > kMaxPointerId))
        return "\"id\" must be a whole number from 0 to " + std::to_string(kMaxPointerId);
      // Without "id" the event keeps the pointer id it was created with.
      e.input.pointerId = static_cast<int>(id.get<int64_t>());
    }
    // The kind is not set for pointer, key and text events, because Kind::Input is the default.
    e.input.type = type == "down" ? engine::InputEventType::Down
                   : type == "up" ? engine::InputEventType::Up
                                  : engine::InputEventType::Drag;
    e.input.position = {static_cast<float>(j["x"].get<double>()), static_cast<float>(j["y"].get<double>())};
  } else if (type == "key" || type == "text") {
    const char* member = type == "key" ? "key" : "text";
    if (std::string why = CheckString(j, member); !why.empty()) return why;
    e.input.type = type == "key" ? engine::InputEventType::Key : engine::InputEventType::Text;
    // Typed text travels in the same key field as a key's name; the input type tells them apart.
    e.input.key = j[member].get<std::string>();
  } else if (type == "focus" || type == "pause") {
    e.kind = type == "focus" ? ScriptedEvent::Kind::Focus : ScriptedEvent::Kind::Pause;
    if (!j.contains("value") || !j["value"].is_boolean()) return type + " needs a true or false \"value\"";
    e.value = j["value"].get<bool>();
  } else if (type == "quit") {
    e.kind = ScriptedEvent::Kind::Quit;
  } else if (type == "clock") {
    e.kind = ScriptedEvent::Kind::Clock;
    if (std::string why = CheckNumber(j, "seconds", kMaxClockJump); !why.empty()) return why;
    e.seconds = j["seconds"].get<double>();
  } else if (type == "utcOffset") {
    e.kind = ScriptedEvent::Kind::UtcOffset;
    std::optional<int> minutes;
    if (j.contains("offset") && j["offset"].is_string()) minutes = engine::Clock::ParseOffset(j["offset"].get<std::string>());
    // A missing member, one that is not a string and an offset that does not parse all leave
    // minutes empty and share this message.
    if (!minutes) return "utcOffset needs an \"offset\" such as \"+03:00\", from -12:00 to +14:00";
    e.offsetMinutes = *minutes;
  } else if (type == "shot" || type == "tap") {
    const bool shot = type == "shot";
    e.kind = shot ? ScriptedEvent::Kind::Shot : ScriptedEvent::Kind::Tap;
    if (std::string why = CheckString(j, shot ? "file" : "target"); !why.empty()) return why;
    // Shots and taps share the path field, so its meaning depends on the kind.
    e.path = j[shot ? "file" : "target"].get<std::string>();
  } else {
    return "unknown type \"" + type + "\"";
  }
  return "";
}

}  // namespace

std::optional<std::vector<ScriptedEvent>> ParseInputScript(const std::string& text) {
  std::vector<ScriptedEvent> events;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    // Counted before blank lines are skipped, so the number in an error matches the one a text
    // editor shows.
    ++lineNumber;
    // The \r lets blank lines of files with Windows line ends be skipped too.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptedEvent e;
    if (const std::string why = ReadEvent(line, e); !why.empty()) {
      engine::Log::Error("Input script line " + std::to_string(lineNumber) + ": " + why);
      return std::nullopt;
    }
    events.push_back(e);
  }
  // Stable, so events of one frame keep their order in the file: a down and an up both at frame 30
  // stay in that order.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  return events;
}

std::optional<std::vector<ScriptedEvent>> LoadInputScript(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    engine::Log::Error("Input script not found: " + path);
    return std::nullopt;
  }
  // A folder is refused here because opening one as a stream can succeed and fail only on reading.
  if (!std::filesystem::is_regular_file(path, error)) {
    engine::Log::Error("Input script is not a file: " + path);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // This catches a file that did not open. An empty file passes: copying nothing sets the fail bit
  // of text, not of in, and the result is an empty script.
  if (!in || in.bad()) {
    engine::Log::Error("Input script cannot be read: " + path);
    return std::nullopt;
  }
  return ParseInputScript(text.str());
}

}  // namespace thunk::app
