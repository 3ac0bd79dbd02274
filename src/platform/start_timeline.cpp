/*
 * Times the program's start against one steady-clock reading taken at static initialisation, and
 * keeps a list of named steps that a mutex guards for both writing and copying out.
 */
#include "platform/start_timeline.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <time.h>

namespace wr::StartTimeline {

namespace {
// Made with the program's statics, before main.
const auto g_ProgramStart = std::chrono::steady_clock::now();

// Made on the first call, so the mutex does not depend on the order in which statics are
// initialised.
std::mutex& StepsMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::pair<std::string, double>>& StepList() {
  static std::vector<std::pair<std::string, double>> steps;
  return steps;
}
}  // namespace

double MsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_ProgramStart).count();
}

double StartOnMonotonicClockMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  // With the clock at 5000 ms and 200 ms elapsed, the start was at 4800.
  return nowMs - MsSinceStart();
}

void Mark(const std::string& step) {
  // Read before the lock, so waiting for another thread does not lengthen the step.
  double ms = MsSinceStart();
  std::lock_guard<std::mutex> lock(StepsMutex());
  auto& steps = StepList();
  if (std::none_of(steps.begin(), steps.end(), [&](const auto& s) { return s.first == step; })) {
    steps.emplace_back(step, ms);
  }
}

std::vector<std::pair<std::string, double>> Steps() {
  std::lock_guard<std::mutex> lock(StepsMutex());
  return StepList();
}

}  // namespace wr::StartTimeline
