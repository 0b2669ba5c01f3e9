/*
 * Sends log entries to standard error, a file and registered sinks, with all settings in one
 * shared state. Write flattens line breaks first, so every output gets the same text. LogCapture
 * is a sink bound to an object's lifetime: it registers when constructed and unregisters by id
 * when destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

struct LogState {
  bool console = true;
  std::unique_ptr<FILE, FileCloser> file;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
};

// The local static is built on first use, so logging also works from other files' static
// initialisers.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// A log entry stays on one line: each line break, with the blanks around it, becomes "; ".
std::string OneLine(std::string_view text) {
  // "a \n\n  b" becomes "a; b". Breaks at the start or end of the text add no separator.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\n' && text[i] != '\r') {
      out += text[i++];
      continue;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r' || text[i] == ' ' || text[i] == '\t')) ++i;
    if (!out.empty() && i < text.size()) out += "; ";
  }
  return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // Declared outside the block because text points into it for the rest of the call.
  std::string joined;
  if (text.find_first_of("\n\r") != std::string_view::npos) {
    joined = OneLine(text);
    text = joined;
  }
  LogState& s = State();
  // A string_view need not end in a null character, so its length is passed as the precision.
  if (s.console) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file.get(), "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    // Flushing after each line keeps written entries from being lost in a buffer if the program
    // crashes.
    std::fflush(s.file.get());
  }
  if (!s.sinks.empty()) {
    LogLine line{level, std::string(text)};
    for (auto& [id, sink] : s.sinks) sink(line);
  }
}

void Log::SetConsole(bool on) { State().console = on; }

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  // The old file is closed before the new one opens, so the same path can be given again and
  // starts empty.
  s.file.reset();
  if (path.empty()) return true;
  s.file.reset(std::fopen(path.c_str(), "w"));
  return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// The sink holds this, so the object must stay at its address until the destructor removes the
// sink; the deleted copy operations prevent a second owner of the same id.
LogCapture::LogCapture() { id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); }); }
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
bool LogCapture::ContainsPrefix(std::string_view prefix) const { return CountPrefix(prefix) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_) n += l.text == text;
  return n;
}

int LogCapture::CountPrefix(std::string_view prefix) const {
  int n = 0;
  for (const auto& l : lines_) n += std::string_view(l.text).starts_with(prefix);
  return n;
}

}  // namespace engine
