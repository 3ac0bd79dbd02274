// Saves that survive a crash: a child process saves progress in a loop and is killed at random
// moments; every time, the file must load and hold one whole save, never a mix or garbage.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/log.h"
#include "platform/prefs.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void SaveForever(const std::string& dir, int start) {
  Prefs::Open(dir);
  for (int i = start;; ++i) {
    // Several keys per save: a torn write would show them disagreeing.
    Prefs::SetInt("Stage01", i);
    Prefs::SetInt("Stage02", i);
    Prefs::SetFloat("BGMVol", static_cast<float>(i % 100) / 100.0f);
    Prefs::SetInt("Omake06", -i);
    Prefs::Save();
  }
}

TEST(PrefsCrashTest, KilledMidSaveTheFileHoldsTheOldOrTheNewValues) {
  fs::path dir = fs::temp_directory_path() / ("wr-crash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause(200, 6000);  // microseconds
  int last = 0;
  const int kKills = 200;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dir.string(), last + 1);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    LogCapture log;
    Prefs::Open(dir.string());
    ASSERT_FALSE(log.Contains("damaged")) << "kill " << kill << " left a damaged save";
    int value = Prefs::GetInt("Stage01", 0);
    // Before the first save nothing is stored: every default then agrees with value 0.
    ASSERT_EQ(Prefs::GetInt("Stage02", 0), value) << "kill " << kill;
    ASSERT_EQ(Prefs::GetInt("Omake06", 0), -value) << "kill " << kill;
    ASSERT_FLOAT_EQ(Prefs::GetFloat("BGMVol", 0), static_cast<float>(value % 100) / 100.0f);
    ASSERT_GE(value, last) << "a save went backwards";
    last = value;
    Prefs::CloseForTests();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wr
