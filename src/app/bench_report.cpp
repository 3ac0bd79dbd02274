/*
 * Gathers the backend's counters, the clock readings and the start timeline into one JSON object
 * and writes it to the given file. Frame times are summarised over a copy without the first
 * kSettlingFrames entries, while the list of slow frames keeps each frame's index in the full
 * record. Wall time runs from run.started, which by default is the moment the BenchRun was made,
 * so make it before the work to be measured.
 */
#include "app/bench_report.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine.h"
#include "platform/start_timeline.h"
#include "platform/time.h"

namespace wr {

namespace {
// Nearest rank without averaging: ten values at p = 0.5 give 4.5 + 0.5 = 5, the sixth smallest.
// The list is taken by value, so sorting leaves the caller's frame order alone.
double Percentile(std::vector<float> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}
}  // namespace

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // atol skips the padding after the colon and stops at the unit that follows the number.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

bool WriteBenchReport(const std::string& file, Engine& engine, const BenchRun& run, std::string& error) {
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
  BackendStats stats = engine.GetBackend().Stats();
  nlohmann::json out;
  out["scene"] = run.scene;
  out["script"] = run.script;
  out["headless"] = engine.GetBackend().IsHeadless();
  out["frames"] = Time::frameCount();
  out["simulated_seconds"] = Time::realtimeSinceStartup();
  out["wall_seconds"] = wall;
  out["peak_rss_kib"] = PeakResidentKiB();
  // The first second holds the scene load and the first rasterisations.
  std::vector<float> settled;
  // A run shorter than the settling time skips all its frames; the summaries then come out as 0.
  size_t skip = std::min(kSettlingFrames, stats.renderMs.size());
  settled.assign(stats.renderMs.begin() + static_cast<std::ptrdiff_t>(skip), stats.renderMs.end());
  out["render_ms_median"] = Percentile(settled, 0.5);
  out["render_ms_p99"] = Percentile(settled, 0.99);
  out["render_ms_max_after_1s"] = settled.empty() ? 0.0 : *std::max_element(settled.begin(), settled.end());
  out["frames_over_20ms_after_1s"] = std::count_if(settled.begin(), settled.end(), [](float ms) { return ms > 20; });
  // Which frames, and whether they rasterised pictures: what to look at first.
  nlohmann::json slow = nlohmann::json::array();
  for (size_t i = skip; i < stats.renderMs.size(); ++i) {
    if (stats.renderMs[i] <= 20) continue;
    int rasters = i < stats.renderRasters.size() ? stats.renderRasters[i] : 0;
    slow.push_back({{"frame", i}, {"ms", stats.renderMs[i]}, {"rasterisations", rasters}});
  }
  out["slow_frames_after_1s"] = slow;
  out["first_present_ms"] = stats.firstPresentMs;
  out["start_monotonic_ms"] = StartTimeline::StartOnMonotonicClockMs();
  // Where the start went: each step's end, in ms since the program's start.
  nlohmann::json steps = nlohmann::json::array();
  for (const auto& [step, ms] : StartTimeline::Steps()) steps.push_back({{"step", step}, {"ms", ms}});
  out["start_steps"] = steps;
  out["rasterisations"] = stats.rasterisations;
  out["picture_bytes"] = stats.pictureBytes;
  out["sound_bytes"] = stats.soundBytes;
  out["pixels_touched_per_frame"] = stats.pixelsTouched;
  out["content_pixels_per_frame"] = stats.contentPixels;
  out["typical_frame"] = stats.typicalFrame;
  std::ofstream f(file);
  f << out.dump(1) << "\n";
  // A file that could not be opened also leaves the stream failed, so this test covers it.
  if (!f) {
    error = "cannot write the bench report '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace wr
