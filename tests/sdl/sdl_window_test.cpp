// The real window backend. These cases need a display: CTest runs them under Xvfb (the
// sdl.window test); without one they are skipped.
#if defined(WR_HAVE_SDL)

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sprite_renderer.h"
#include "platform/camera.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

class SdlWindowTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    EngineFixture::SetUp();
    m_Engine.reset();  // the fixture's headless engine makes way for one with the window
    SdlBackendOptions options;
    options.screenshotsDir = (m_DataDir / "shots").string();
    options.dataDir = m_DataDir.string();
    std::string error;
    std::unique_ptr<Backend> backend = CreateSdlBackend(options, error);
    ASSERT_TRUE(backend) << error;
    m_Engine = std::make_unique<Engine>(std::move(backend));
    Ref<GameObject> cam = world().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1);
  }
  SDL_Window* Window() const { return SDL_GetWindowFromID(1); }
  // Width and height of a PNG, or 0 x 0.
  static std::pair<int, int> PngSize(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return {0, 0};
    std::pair<int, int> size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
  }
};

TEST_F(SdlWindowTest, OpensPortraitAndTellsTheEngineItsSize) {
  EXPECT_FALSE(engine().GetBackend().IsHeadless());
  ASSERT_NE(Window(), nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(Window(), &w, &h);
  EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.01);
  RunFrames(1);
  EXPECT_GE(Screen::width(), w);  // drawable px, at least the window's points
  EXPECT_NEAR(static_cast<double>(Screen::width()) / Screen::height(), 9.0 / 16.0, 0.01);
  EXPECT_FALSE(Device::SystemLanguage().empty());
}

TEST_F(SdlWindowTest, ScreenshotShowsTheFrameAndFollowsAResize) {
  RunFrames(2);
  fs::path first = m_DataDir / "first.png";
  ASSERT_TRUE(engine().GetBackend().Screenshot(first.string()));
  EXPECT_EQ(PngSize(first), (std::pair<int, int>{Screen::windowWidth(), Screen::windowHeight()}));

  // A taller window than 9:16: the frame keeps its shape between black bars above and below.
  SDL_SetWindowSize(Window(), 360, 800);
  for (int i = 0; i < 30 && Screen::windowHeight() != 800; ++i) {
    SDL_Delay(10);
    RunFrames(1);
  }
  ASSERT_EQ(Screen::windowWidth(), 360) << "the window manager did not resize the window";
  ASSERT_EQ(Screen::windowHeight(), 800);
  EXPECT_EQ(Screen::width(), 360);
  EXPECT_EQ(Screen::height(), 640);
  EXPECT_EQ(Screen::frame().y, 80);
  fs::path second = m_DataDir / "sub" / "second.png";  // folders are made as needed
  ASSERT_TRUE(engine().GetBackend().Screenshot(second.string()));
  EXPECT_EQ(PngSize(second), (std::pair<int, int>{360, 800}));
  SDL_Surface* s = IMG_Load(second.c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
  EXPECT_EQ(pixel(180, 400)[2], 255);  // the camera's blue background
  EXPECT_EQ(pixel(180, 400)[3], 255);  // opaque
  EXPECT_EQ(pixel(180, 20)[2], 0);     // the bar above the frame
  EXPECT_EQ(pixel(180, 790)[2], 0);    // and below it
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

// Resident memory of this process in KB, from /proc (0 when unknown).
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Resizing over and over, whatever the renderer, leaves memory where a few resizes put it: render
// targets (screenshots, mask scratch) are reused across sizes, rasters and text are bounded.
TEST_F(SdlWindowTest, ResizingOverAndOverKeepsMemoryBounded) {
  // The first stage: many pictures, text and sprite masks (scratch targets per size).
  ASSERT_TRUE(SceneManager::LoadNow("Stage01", false));
  auto resizeTimes = [&](int n) {
    for (int i = 0; i < n; ++i) {
      SDL_SetWindowSize(Window(), 300 + (i * 37) % 500, 500 + (i * 53) % 700);
      RunFrames(2);
      // Screenshots draw into a target of the window's size too.
      if (i % 10 == 0) engine().GetBackend().Screenshot((m_DataDir / "resize.png").string());
    }
  };
  resizeTimes(30);
  RunFrames(30);
  long settled = ResidentKb();
  resizeTimes(300);
  RunFrames(30);
  long after = ResidentKb();
  if (settled == 0) GTEST_SKIP() << "no /proc here";
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(Window()), &info);
  std::printf("%s renderer: resident %ld KB after a few resizes, %ld KB after many\n", info.name ? info.name : "?",
              settled, after);
  // Remaking the targets at every size grew this by 35 to 55 MB under GL; reusing them, about 10.
  EXPECT_LT(after - settled, 24 * 1024) << "memory grew by " << (after - settled) / 1024 << " MB";
}

// When a scene goes, the window lets go of its pictures at once (not when the budget runs out);
// the pictures of the scenes still loaded stay and are not made again.
TEST_F(SdlWindowTest, PicturesOfASceneGoWithIt) {
  auto square = [&](const std::string& name, const std::string& colour, float x) {
    auto sprite = std::make_shared<Sprite>();
    sprite->file = WriteDataFile(name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" height=\"192\">"
                                 "<circle cx=\"96\" cy=\"96\" r=\"90\" fill=\"" + colour + "\"/></svg>").string();
    sprite->pixelWidth = sprite->pixelHeight = 192;
    sprite->isSvg = true;
    Ref<GameObject> obj = world().CreateObject(name);
    obj->transform()->SetPosition({x, 0, 0});
    obj->AddComponent<SpriteRenderer>()->sprite = sprite;
  };
  const int stays = world().ActiveSceneHandle();
  square("Stays", "#ff0000", -1);
  const int room = world().AddScene("Room", -1);
  world().SetActiveScene(room);
  square("Goes", "#00ff00", 1);
  RunFrames(3);
  const BackendStats both = engine().GetBackend().Stats();
  ASSERT_EQ(both.rasterisations, 2);

  world().DestroySceneObjects(room);
  world().RemoveSceneRecord(room);
  world().SetActiveScene(stays);
  RunFrames(2);
  const BackendStats after = engine().GetBackend().Stats();
  EXPECT_DOUBLE_EQ(after.pictureBytes, both.pictureBytes / 2) << "the two squares are drawn the same size";
  EXPECT_EQ(after.rasterisations, 2);
}

// A scene that comes in under a cover (the fade over every scene change) is held there until its
// pictures are made: the frame that uncovers it rasterises and uploads nothing.
TEST_F(SdlWindowTest, WhatACoverHidesIsMadeBeforeItIsUncovered) {
  RunFrames(1);  // the renderer is made in the first frame
  auto svg = [&](const std::string& name, const std::string& body) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->file = WriteDataFile(name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" "
                                                "height=\"192\" viewBox=\"0 0 192 192\">" + body + "</svg>")
                       .string();
    sprite->pixelWidth = sprite->pixelHeight = 192;  // one world unit
    sprite->isSvg = true;
    return sprite;
  };
  auto renderer = [&](const std::string& name, SpriteRef sprite, int order, float scale) {
    Ref<GameObject> obj = world().CreateObject(name);
    obj->transform()->SetLocalScale({scale, scale, 1});
    auto r = obj->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return obj;
  };
  renderer("Room", svg("room", "<rect width=\"192\" height=\"96\" fill=\"#ff0000\"/><circle cx=\"96\" cy=\"140\" "
                                "r=\"40\" fill=\"#00ff00\"/>"),
           0, 6);
  Ref<GameObject> cover =
      renderer("Cover", svg("cover", "<rect x=\"0\" y=\"0\" width=\"192\" height=\"192\" fill=\"#ffffff\"/>"), 100, 30);
  RunFrames(1);
  const size_t heldFrames = engine().GetBackend().Stats().renderMs.size();
  cover->SetActive(false);
  RunFrames(1);
  BackendStats stats = engine().GetBackend().Stats();
  ASSERT_EQ(stats.renderRasters.size(), heldFrames + 1);
  EXPECT_GE(stats.rasterisations, 1);
  EXPECT_EQ(stats.renderRasters.back(), 0) << "the uncovered frame made the room's picture";
}

TEST_F(SdlWindowTest, F12WritesAScreenshotAndClosingStops) {
  RunFrames(1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F12;
  SDL_PushEvent(&key);
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  RunFrames(1);
  EXPECT_TRUE(fs::is_regular_file(m_DataDir / "shots" / "screenshot-0001.png"));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(engine().Frame());
  EXPECT_TRUE(engine().QuitRequested());
}

}  // namespace
}  // namespace wr

#endif
