#pragma once
// A headless engine for tests: a fresh world, a fresh preferences store in a temporary data
// directory, a fixed 1/60 s step, and helpers to run frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr::test {

class EngineFixture : public ::testing::Test {
 public:
  void SetUp() override {
    m_DataDir = std::filesystem::temp_directory_path() /
                ("wr-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++));
    std::filesystem::remove_all(m_DataDir);
    Prefs::Open(m_DataDir.string());
    SceneManager::ResetForTests();
    Assets::ClearCache();
    m_Engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
  }
  void TearDown() override {
    m_Engine.reset();
    Assets::ClearCache();
    Prefs::CloseForTests();
    Time::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_DataDir, ec);
  }

  World& world() { return m_Engine->GetWorld(); }
  Engine& engine() { return *m_Engine; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) m_Engine->Frame();
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Makes an inactive object with one component of type T: set its fields, then SetActive(true)
  // runs Awake and OnEnable (as a scene load would, after every field is in place).
  template <typename T>
  Ref<T> MakeInactive(const std::string& name, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    obj->SetActive(false);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    return obj->AddComponent<T>();
  }
  // Makes an active object with one component of type T (Awake and OnEnable run at once).
  template <typename T>
  Ref<T> Make(const std::string& name, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    return obj->AddComponent<T>();
  }

  // Writes `bytes` to a file of the test's data directory and returns its path.
  std::filesystem::path WriteDataFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path file = m_DataDir / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  std::filesystem::path m_DataDir;
  std::unique_ptr<Engine> m_Engine;

 private:
  static inline int s_Counter = 0;
};

}  // namespace wr::test
