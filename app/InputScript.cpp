#include "InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace thunk::app {

std::optional<std::vector<ScriptedEvent>> ParseInputScript(const std::string& text) {
  std::vector<ScriptedEvent> events;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto bad = [&](const std::string& why) {
      engine::Log::Error("Input script line " + std::to_string(lineNumber) + ": " + why);
      return std::nullopt;
    };
    auto json = engine::ParseJson(line);
    if (!json || !json->is_object()) return bad("not a JSON object");
    const engine::Json& j = *json;
    ScriptedEvent e;
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0)
      return bad("needs a frame number");
    e.frame = static_cast<int>(j["frame"].get<int64_t>());
    const std::string type = j.value("type", "");
    auto point = [&]() {
      e.input.position = {j.value("x", 0.0f), j.value("y", 0.0f)};
      e.input.pointerId = j.value("id", 0);
    };
    if (type == "down" || type == "drag" || type == "up") {
      if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
        return bad("a pointer event needs x and y");
      e.input.type = type == "down" ? engine::InputEventType::Down
                     : type == "up" ? engine::InputEventType::Up
                                    : engine::InputEventType::Drag;
      point();
    } else if (type == "key") {
      e.input.type = engine::InputEventType::Key;
      e.input.key = j.value("key", "");
      if (e.input.key.empty()) return bad("a key event needs a key");
    } else if (type == "text") {
      e.input.type = engine::InputEventType::Text;
      if (!j.contains("text") || !j["text"].is_string() || j["text"].get<std::string>().empty())
        return bad("a text event needs a text");
      e.input.key = j["text"].get<std::string>();
    } else if (type == "focus" || type == "pause") {
      e.kind = type == "focus" ? ScriptedEvent::Kind::Focus : ScriptedEvent::Kind::Pause;
      if (!j.contains("value") || !j["value"].is_boolean()) return bad(type + " needs a true or false value");
      e.value = j["value"].get<bool>();
    } else if (type == "quit") {
      e.kind = ScriptedEvent::Kind::Quit;
    } else if (type == "clock") {
      e.kind = ScriptedEvent::Kind::Clock;
      if (!j.contains("seconds") || !j["seconds"].is_number()) return bad("clock needs seconds");
      e.seconds = j["seconds"].get<double>();
    } else {
      return bad("unknown type \"" + type + "\"");
    }
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  return events;
}

std::optional<std::vector<ScriptedEvent>> LoadInputScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Input script not found: " + path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str());
}

}  // namespace thunk::app
