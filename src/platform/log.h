#pragma once
// The engine log: information, warning and error lines. Tests capture lines with LogCapture.

#include <functional>
#include <string>
#include <vector>

namespace wr {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);
  // Lines below this level are not printed (they still reach captures). Default: Info.
  static void SetPrintLevel(LogLevel level);
  static void SetQuiet(bool quiet);
};

// Collects every log line written while it lives; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_Lines; }
  bool Contains(const std::string& fragment) const;
  int Count(const std::string& fragment) const;
  void Clear() { m_Lines.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> m_Lines;
};

}  // namespace wr
