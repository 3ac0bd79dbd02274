#pragma once
// --bench FILE: what a run measured, written as one JSON object when it ends (bench/run reads it).

#include <chrono>
#include <string>

namespace wr {

class Engine;

struct BenchRun {
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::string scene;
  std::string script;
};

// Writes the report; false (with the reason in error) when the file cannot be written.
bool WriteBenchReport(const std::string& file, Engine& engine, const BenchRun& run, std::string& error);

// The process's peak resident memory in KiB (0 where the system does not tell).
long PeakResidentKiB();

}  // namespace wr
