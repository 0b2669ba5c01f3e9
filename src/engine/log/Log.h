#pragma once
// Logging with three levels. Lines go to every attached sink: standard error, a file, or a
// capture that tests read back. An entry is always one line: line breaks in a text are
// written as "; ".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Standard error is on by default; hosts and tests may turn it off.
  static void SetConsole(bool on);
  // Writes every line to this file from its start (empty path closes it); false when the
  // file cannot be opened, and no file is written then.
  static bool SetFile(const std::string& path);

  using Sink = std::function<void(const LogLine&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;                    // some line equals text
  bool ContainsPrefix(std::string_view prefix) const;            // some line starts with it
  int Count(std::string_view text) const;                        // lines equal to text
  int CountPrefix(std::string_view prefix) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace engine
