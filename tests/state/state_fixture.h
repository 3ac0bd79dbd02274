#pragma once
// A headless engine with a scratch assets folder (scene list, scenes, resources written by the
// test) and the game-wide state object built in code the way its template is authored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/dialog_yes_no.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "presentation/fade_board.h"
#include "state/common_data.h"
#include "support/engine_fixture.h"

namespace wr::test {

class StateFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_OldRoot = Assets::Root();
    m_Assets = m_DataDir / "assets";
    std::filesystem::create_directories(m_Assets / "scenes");
    std::filesystem::create_directories(m_Assets / "Resources");
    Assets::SetRoot(m_Assets.string());
    Assets::ClearCache();
    SceneManager::ResetForTests();
    Device::SetLanguageOverride("en");
    Screen::SetSize(1080, 1920);
    AudioListener::SetVolume(1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Assets::SetRoot(m_OldRoot);
    Assets::ClearCache();
    SceneManager::ResetForTests();
    Device::SetLanguageOverride("");
    Screen::SetSize(1080, 1920);
    AudioListener::SetVolume(1);
  }

  void WriteFile(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::path file = m_Assets / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A picture the resource store can read.
  void WritePicture(const std::string& resourcePath) {
    WriteFile("Resources/" + resourcePath + ".svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>");
  }
  // Scene files with one marker object each, and the build list.
  void WriteScenes(const std::vector<std::string>& buildList, const std::vector<std::string>& others = {}) {
    std::string list = "{\"scenes\": [";
    for (size_t i = 0; i < buildList.size(); ++i) list += (i ? ", \"" : "\"") + buildList[i] + "\"";
    WriteFile("scenes/build.json", list + "]}");
    for (const auto& names : {buildList, others}) {
      for (const std::string& name : names) {
        WriteFile("scenes/" + name + ".json", "{\"objects\": [{\"name\": \"In" + name + "\"}]}");
      }
    }
    SceneManager::ResetForTests();
  }

  static SpriteRef AuthoredSprite(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->path = "sprites/authored/" + name;
    return sprite;
  }

  // The state object as its template is authored: tagged "Common", an inactive fade board, a
  // canvas with the option button, and the consent dialog.
  Ref<CommonData> MakeCommon(const std::string& name = "CommonData") {
    Ref<GameObject> root = world().CreateObject(name);
    root->SetActive(false);
    root->SetTag("Common");
    Ref<GameObject> fade = world().CreateObject("FadeBoard");
    fade->transform()->SetParent(root->transform(), false);
    fade->SetActive(false);
    fade->AddComponent<SpriteRenderer>()->sprite = AuthoredSprite("tex_fade");
    fade->AddComponent<FadeBoard>();
    Ref<GameObject> canvas = world().CreateObject("Canvas");
    canvas->transform()->SetParent(root->transform(), false);
    canvas->AddComponent<Canvas>();
    Ref<GameObject> button = world().CreateObject("OptionButton");
    button->transform()->SetParent(canvas->transform(), false);
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    Ref<GameObject> gdpr = world().CreateObject("Gdpr");
    gdpr->transform()->SetParent(root->transform(), false);
    // The notice the state object shows when a scene cannot be loaded.
    Ref<GameObject> notice = world().CreateObject("Notice");
    notice->transform()->SetParent(root->transform(), false);
    notice->AddComponent<Canvas>();
    Ref<GameObject> dialog = world().CreateObject("Dialog");
    dialog->transform()->SetParent(notice->transform(), false);
    dialog->SetActive(false);
    Ref<GameObject> message = world().CreateObject("Message");
    message->transform()->SetParent(dialog->transform(), false);
    dialog->AddComponent<DialogYesNo>()->m_Image = message->AddComponent<Image>();
    Ref<CommonData> common = root->AddComponent<CommonData>();
    common->m_Gdpr = gdpr;
    root->SetActive(true);
    return common;
  }

  // Ends the run and starts a new one on the same data directory, as a relaunch would.
  void Restart() {
    m_Engine.reset();
    Prefs::CloseForTests();
    Prefs::Open(m_DataDir.string());
    m_Engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
  }

  std::filesystem::path m_Assets;
  std::string m_OldRoot;
};

}  // namespace wr::test
