/*
 * Passes each log line to the live LogCapture objects first and then, if the level and the quiet
 * flag allow, to stderr. Info, Warning and Error all go through Write, and one mutex guards the
 * capture list while lines are added and captures come and go.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace wr {

namespace {
std::mutex g_LogMutex;
std::vector<LogCapture*> g_Captures;
LogLevel g_PrintLevel = LogLevel::Info;
bool g_Quiet = false;
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::SetPrintLevel(LogLevel level) { g_PrintLevel = level; }
void Log::SetQuiet(bool quiet) { g_Quiet = quiet; }

void Log::Write(LogLevel level, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_LogMutex);
  for (LogCapture* capture : g_Captures) capture->m_Lines.push_back({level, text});
  if (g_Quiet || level < g_PrintLevel) return;
  const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
  std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(g_LogMutex);
  g_Captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(g_LogMutex);
  // Removal is by pointer, so captures may end in any order.
  std::erase(g_Captures, this);
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches each line.
int LogCapture::Count(const std::string& fragment) const {
  int n = 0;
  for (const LogLine& line : m_Lines) {
    if (line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace wr
