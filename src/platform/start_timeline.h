#pragma once
// How the program's start went, step by step: each step's end in ms since the program's statics
// were made (in the program itself, so the window module's own loading is counted). The --bench
// report lists the steps; a step marked twice keeps its first time. Safe to mark from any thread.

#include <string>
#include <utility>
#include <vector>

namespace wr::StartTimeline {

// Milliseconds since the program's start.
double MsSinceStart();
// The program's start on the system's monotonic clock (ms): a launcher that read the same clock
// just before starting the program can count the loading before the statics too.
double StartOnMonotonicClockMs();
// Records that a step ended now (only its first end counts).
void Mark(const std::string& step);
// The steps in the order they ended.
std::vector<std::pair<std::string, double>> Steps();

}  // namespace wr::StartTimeline
