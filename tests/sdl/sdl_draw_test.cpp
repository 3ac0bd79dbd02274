// The draw list renderer on SDL's software renderer (no display needed): quads, tint and alpha,
// flips, filled images, sprite masks (composed on the CPU here), and SVG rasters at draw size.
#if defined(WR_HAVE_SDL)

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/texture_cache.h"

namespace wr {
namespace {

namespace fs = std::filesystem;
constexpr int kSize = 100;

struct Rgb {
  int r, g, b;
};

class SdlDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = fs::temp_directory_path() / ("wr-sdl-draw-" + std::to_string(::getpid()));
    fs::create_directories(m_Dir);
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
    m_Textures = std::make_unique<TextureCache>(m_Renderer);
    m_Text = std::make_unique<TextRenderer>(m_Renderer);
    m_Draw = std::make_unique<DrawListRenderer>(m_Renderer, *m_Textures, *m_Text);
    m_List.clearColor = Color::Black();
  }
  void TearDown() override {
    m_Draw.reset();
    m_Text.reset();
    m_Textures.reset();
    SDL_DestroyRenderer(m_Renderer);
    SDL_FreeSurface(m_Surface);
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
  }

  // An SVG sprite of the given body, w x h reference px.
  SpriteRef Svg(const std::string& name, int w, int h, const std::string& body) {
    fs::path file = m_Dir / (name + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file.string();
    s->pixelWidth = static_cast<float>(w);
    s->pixelHeight = static_cast<float>(h);
    s->isSvg = true;
    return s;
  }
  SpriteRef Red() { return Svg("red", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>"); }

  // Screen px, origin bottom-left: an axis-aligned rectangle.
  static void Rect(DrawItem& item, float x, float y, float w, float h) {
    item.corners[0] = {x, y};
    item.corners[1] = {x + w, y};
    item.corners[2] = {x + w, y + h};
    item.corners[3] = {x, y + h};
  }
  DrawItem& AddSprite(SpriteRef sprite, float x, float y, float w, float h, Color color = Color::White()) {
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.sprite = std::move(sprite);
    item.color = color;
    Rect(item, x, y, w, h);
    m_List.items.push_back(item);
    return m_List.items.back();
  }
  int AddMask(SpriteRef sprite, float x, float y, float w, float h) {
    DrawMask mask;
    mask.sprite = std::move(sprite);
    DrawItem tmp;
    Rect(tmp, x, y, w, h);
    for (int i = 0; i < 4; ++i) mask.corners[i] = tmp.corners[i];
    m_List.masks.push_back(mask);
    return static_cast<int>(m_List.masks.size()) - 1;
  }

  void Render() {
    m_Draw->Render(m_List, nullptr, kSize, kSize);
    SDL_RenderPresent(m_Renderer);
  }
  // A frame that draws only `sprite`, `width` px square, with the rasterising threads keeping up
  // (what the frame asks of them is made before the next); the width of the raster it drew.
  static int DrawFrame(TextureCache& cache, const Sprite& sprite, float width) {
    cache.BeginFrame();
    SDL_Texture* t = cache.Get(sprite, width, width);
    int w = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
    cache.EndFrame();
    cache.WaitPrepared();
    return w;
  }
  SpriteRef Cornered() {
    return Svg("cornered", 10, 10,
               "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect width=\"2\" height=\"2\" fill=\"#ffffff\"/>");
  }
  // The pixel at screen px (origin bottom-left).
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(m_Surface->pixels) + (kSize - 1 - y) * m_Surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  fs::path m_Dir;
  SDL_Surface* m_Surface = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  std::unique_ptr<TextureCache> m_Textures;
  std::unique_ptr<TextRenderer> m_Text;
  std::unique_ptr<DrawListRenderer> m_Draw;
  DrawList m_List;
};

::testing::AssertionResult SameRgb(Rgb a, Rgb e) {
  if (std::abs(a.r - e.r) <= 6 && std::abs(a.g - e.g) <= 6 && std::abs(a.b - e.b) <= 6) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << a.r << "," << a.g << "," << a.b << " want " << e.r << "," << e.g
                                       << "," << e.b;
}
#define EXPECT_RGB(actual, expected) EXPECT_TRUE(SameRgb((actual), (expected)))

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

TEST_F(SdlDrawTest, SpriteFillsItsCornersOnTheClearColour) {
  m_List.clearColor = Color(0, 0, 1);
  AddSprite(Red(), 10, 10, 40, 40);
  Render();
  EXPECT_RGB(At(30, 30), kRed);
  EXPECT_RGB(At(11, 48), kRed);
  EXPECT_RGB(At(80, 20), kBlue);
  EXPECT_RGB(At(30, 70), kBlue);  // above: y grows upwards
}

TEST_F(SdlDrawTest, ColourTintsAndAlphaBlends) {
  SpriteRef white = Svg("white", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/>");
  AddSprite(white, 0, 0, 50, 100, Color(0, 1, 0, 1));
  AddSprite(white, 50, 0, 50, 100, Color(1, 1, 1, 0.5f));
  Render();
  EXPECT_RGB(At(25, 50), kGreen);
  EXPECT_RGB(At(75, 50), (Rgb{128, 128, 128}));
}

TEST_F(SdlDrawTest, FlipsMirrorThePicture) {
  SpriteRef halves = Svg("halves", 20, 20,
                         "<rect width=\"10\" height=\"20\" fill=\"#ff0000\"/>"
                         "<rect x=\"10\" width=\"10\" height=\"20\" fill=\"#0000ff\"/>");
  AddSprite(halves, 0, 0, 100, 50);
  AddSprite(halves, 0, 50, 100, 50).flipX = true;
  Render();
  EXPECT_RGB(At(20, 25), kRed);
  EXPECT_RGB(At(80, 25), kBlue);
  EXPECT_RGB(At(20, 75), kBlue);
  EXPECT_RGB(At(80, 75), kRed);
}

TEST_F(SdlDrawTest, RotatedCornersAreFollowed) {
  // The red-left picture turned a quarter anticlockwise: red ends up at the bottom.
  SpriteRef halves = Svg("halves", 20, 20,
                         "<rect width=\"10\" height=\"20\" fill=\"#ff0000\"/>"
                         "<rect x=\"10\" width=\"10\" height=\"20\" fill=\"#0000ff\"/>");
  DrawItem& item = AddSprite(halves, 0, 0, 100, 100);
  item.corners[0] = {100, 0};
  item.corners[1] = {100, 100};
  item.corners[2] = {0, 100};
  item.corners[3] = {0, 0};
  Render();
  EXPECT_RGB(At(50, 20), kRed);
  EXPECT_RGB(At(50, 80), kBlue);
}

TEST_F(SdlDrawTest, ImageWithoutSpriteFillsAndRendererWithoutSpriteDrawsNothing) {
  DrawItem image;
  image.kind = DrawKind::Image;
  image.color = Color(0, 0, 1);
  Rect(image, 0, 0, 50, 100);
  m_List.items.push_back(image);
  DrawItem empty;
  empty.kind = DrawKind::Sprite;
  empty.color = Color(1, 0, 0);
  Rect(empty, 50, 0, 50, 100);
  m_List.items.push_back(empty);
  Render();
  EXPECT_RGB(At(25, 50), kBlue);
  EXPECT_RGB(At(75, 50), kBlack);
}

// A plain colour along the axes is filled as a rectangle, a turned one as triangles: either way
// the pixels whose centres it holds, blended.
TEST_F(SdlDrawTest, PlainColourQuadsCoverThePixelsWhoseCentresTheyHold) {
  struct Case {
    const char* what;
    Vector2 corners[4];
    std::vector<std::pair<int, int>> in, out;
  };
  const Case cases[] = {
      {"upright, fractional edges", {{10.4f, 20.6f}, {30.6f, 20.6f}, {30.6f, 40.4f}, {10.4f, 40.4f}},
       {{10, 21}, {30, 21}, {10, 39}, {30, 39}, {20, 30}}, {{9, 30}, {31, 30}, {20, 20}, {20, 40}}},
      {"a quarter turn", {{60, 10}, {60, 30}, {80, 30}, {80, 10}}, {{60, 10}, {79, 29}}, {{59, 20}, {80, 20}, {70, 30}}},
      {"turned an eighth", {{85, 60}, {95, 70}, {85, 80}, {75, 70}}, {{85, 70}, {80, 70}}, {{76, 62}, {94, 78}}},
      {"thinner than a pixel between centres", {{50.6f, 50}, {51.4f, 50}, {51.4f, 55}, {50.6f, 55}}, {},
       {{50, 52}, {51, 52}}},
      {"reaching far past the target's edge", {{-3e9f, 10}, {50, 10}, {50, 30}, {-3e9f, 30}}, {{0, 20}, {49, 20}},
       {{50, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_List.items.clear();
    DrawItem plain;
    plain.kind = DrawKind::Image;
    plain.color = Color(0, 0, 1, 0.5f);
    std::copy(std::begin(c.corners), std::end(c.corners), plain.corners);
    m_List.items.push_back(plain);
    Render();
    for (auto [x, y] : c.in) EXPECT_RGB(At(x, y), (Rgb{0, 0, 128})) << x << "," << y;
    for (auto [x, y] : c.out) EXPECT_RGB(At(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(SdlDrawTest, MissingPictureIsSkipped) {
  auto broken = std::make_shared<Sprite>();
  broken->file = (m_Dir / "missing.png").string();
  broken->pixelWidth = broken->pixelHeight = 10;
  AddSprite(broken, 0, 0, 100, 100);
  AddSprite(Red(), 0, 0, 10, 10);
  Render();
  EXPECT_RGB(At(50, 50), kBlack);
  EXPECT_RGB(At(5, 5), kRed);
}

TEST_F(SdlDrawTest, MasksClipInsideAndOutside) {
  SpriteRef square = Svg("square", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#000000\"/>");
  int left = AddMask(square, 0, 0, 50, 100);
  struct Case {
    const char* name;
    SpriteMaskInteraction interaction;
    std::vector<int> masks;
    Rgb leftHalf, rightHalf;
  } cases[] = {
      {"inside", SpriteMaskInteraction::VisibleInsideMask, {left}, kRed, kBlack},
      {"outside", SpriteMaskInteraction::VisibleOutsideMask, {left}, kBlack, kRed},
      {"inside no mask shows nothing", SpriteMaskInteraction::VisibleInsideMask, {}, kBlack, kBlack},
      {"outside no mask shows all", SpriteMaskInteraction::VisibleOutsideMask, {}, kRed, kRed},
      {"no interaction ignores masks", SpriteMaskInteraction::None, {left}, kRed, kRed},
      {"a bad mask index is skipped", SpriteMaskInteraction::VisibleInsideMask, {left, 7}, kRed, kBlack},
  };
  for (const auto& c : cases) {
    m_List.items.clear();
    DrawItem& item = AddSprite(Red(), 0, 0, 100, 100);
    item.maskInteraction = c.interaction;
    item.masks = c.masks;
    Render();
    EXPECT_RGB(At(25, 50), c.leftHalf) << c.name;
    EXPECT_RGB(At(75, 50), c.rightHalf) << c.name;
  }
}

TEST_F(SdlDrawTest, SeveralMasksUniteAndLaterItemsStayOnTop) {
  SpriteRef square = Svg("square", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#000000\"/>");
  int bottomLeft = AddMask(square, 0, 0, 50, 50);
  int topRight = AddMask(square, 50, 50, 50, 50);
  for (int i = 0; i < 2; ++i) {  // two neighbours under the same masks: one pass
    DrawItem& item = AddSprite(Red(), 0, 0, 100, 100, i == 0 ? Color::White() : Color(1, 1, 1, 0.5f));
    item.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    item.masks = {bottomLeft, topRight};
  }
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  AddSprite(blue, 40, 40, 20, 20);
  Render();
  EXPECT_RGB(At(20, 20), kRed);
  EXPECT_RGB(At(80, 80), kRed);
  EXPECT_RGB(At(80, 20), kBlack);
  EXPECT_RGB(At(20, 80), kBlack);
  EXPECT_RGB(At(50, 50), kBlue);
}

TEST_F(SdlDrawTest, MaskedTranslucentSpriteKeepsItsColour) {
  SpriteRef square = Svg("square", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#000000\"/>");
  int all = AddMask(square, 0, 0, 100, 100);
  m_List.clearColor = Color::White();
  DrawItem& item = AddSprite(Red(), 0, 0, 100, 100, Color(1, 1, 1, 0.5f));
  item.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  item.masks = {all};
  Render();
  EXPECT_RGB(At(50, 50), (Rgb{255, 128, 128}));  // half red over white, not darkened
}

TEST_F(SdlDrawTest, PixelsTouchedCountClearsOnlyWhereTheyShow) {
  SpriteRef red = Red();
  struct Case {
    const char* what;
    float x, w, alpha;
    double touched, content;
  } cases[] = {
      {"an opaque wall over the whole frame needs no clear", 0, 100, 1, 10000, 10000},
      {"a translucent wall shows the clear through", 0, 100, 0.5f, 20000, 10000},
      {"a smaller picture leaves the clear around it", 25, 50, 1, 15000, 5000},
  };
  for (const Case& c : cases) {
    m_List.items.clear();
    AddSprite(red, c.x, 0, c.w, 100, Color(1, 1, 1, c.alpha));
    Render();
    EXPECT_NEAR(m_Draw->PixelsTouched(), c.touched, 50) << c.what;
    EXPECT_NEAR(m_Draw->ContentPixels(), c.content, 50) << c.what;
  }
  // A strip inside a rectangular mask is clipped, not composed: it touches only what shows.
  m_List.items.clear();
  m_List.clearColor = Color::White();
  int window = AddMask(Svg("mask", 10, 10, "<rect width=\"10\" height=\"10\"/>"), 20, 0, 40, 100);
  DrawItem& strip = AddSprite(red, 0, 0, 100, 100);
  strip.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  strip.masks = {window};
  Render();
  EXPECT_NEAR(m_Draw->PixelsTouched(), 10000 + 4000, 50);
  EXPECT_RGB(At(10, 50), (Rgb{255, 255, 255}));
  EXPECT_RGB(At(40, 50), kRed);
  EXPECT_RGB(At(70, 50), (Rgb{255, 255, 255}));
}

// What lies under an opaque picture over the whole frame (a wall, a fade at full strength) is
// never seen: it is neither drawn nor rasterised. Anything less than such a cover hides nothing.
TEST_F(SdlDrawTest, OnlyAnOpaqueFullFrameCoverHidesWhatIsUnderIt) {
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  SpriteRef holed = Svg("holed", 10, 10, "<rect width=\"10\" height=\"5\" fill=\"#ff0000\"/>");
  SpriteRef square = Svg("square", 10, 10, "<rect width=\"10\" height=\"10\"/>");
  struct Case {
    const char* what;
    SpriteRef cover;
    float x, alpha;
    bool masked;
    bool hides;
    int px, py;  // a pixel that tells what was drawn there
    Rgb seen;
  } cases[] = {
      {"an opaque cover over the whole frame", Red(), 0, 1, false, true, 20, 20, kRed},
      {"a translucent cover", Red(), 0, 0.5f, false, false, 20, 80, Rgb{128, 0, 128}},
      {"a cover that leaves a strip of the frame", Red(), 10, 1, false, false, 5, 80, kBlue},
      {"a picture with transparent parts", holed, 0, 1, false, false, 20, 20, kBlue},
      {"a cover shown only inside a mask", Red(), 0, 1, true, false, 20, 80, kRed},
  };
  for (const Case& c : cases) {
    m_Textures = std::make_unique<TextureCache>(m_Renderer);
    m_Draw = std::make_unique<DrawListRenderer>(m_Renderer, *m_Textures, *m_Text);
    m_List = DrawList{};
    AddSprite(blue, 0, 0, 100, 100);
    int window = AddMask(square, 0, 0, 100, 100);
    DrawItem& maskedUnder = AddSprite(blue, 0, 0, 50, 50);
    maskedUnder.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    maskedUnder.masks = {window};
    DrawItem& cover = AddSprite(c.cover, c.x, 0, 100, 100, Color(1, 1, 1, c.alpha));
    if (c.masked) {
      cover.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
      cover.masks = {window};
    }
    DrawItem& above = AddSprite(blue, 60, 60, 20, 20);  // drawn over the cover either way
    above.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    above.masks = {window};
    Render();
    EXPECT_RGB(At(70, 70), kBlue) << c.what;
    EXPECT_RGB(At(c.px, c.py), c.seen) << c.what;
    if (c.hides) {
      EXPECT_NEAR(m_Draw->PixelsTouched(), 10000 + 400, 50) << c.what << ": no clear, nothing under the cover";
      EXPECT_EQ(m_Textures->RasterCount(), 3) << c.what << ": the cover, the mask and the picture over it";
    } else {
      EXPECT_GT(m_Draw->PixelsTouched(), 20000) << c.what << ": the clear or the pictures under it count";
      // The smaller drawings of the picture under it are drawn from its larger raster at first and
      // made at their own sizes on the threads.
      m_Textures->WaitPrepared();
      m_Textures->BeginFrame();
      EXPECT_GE(m_Textures->RasterCount(), 5) << c.what << ": the pictures under it are rasterised too";
    }
  }
}

// A picture that is one plain colour (a fade board, a dim) is drawn as a coloured quad, tinted as
// any picture, and makes no raster; over the whole frame and opaque, it is the frame's clear.
TEST_F(SdlDrawTest, PlainColourPicturesAreDrawnWithoutRasters) {
  auto plain = [&](const std::string& name, const std::string& fill, const std::string& extra = "") {
    return Svg(name, 10, 10, "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"" + fill + "\"" + extra + "/>");
  };
  SpriteRef board = plain("board", "#ff0000");
  SpriteRef dim = plain("dim", "#0000ff", " opacity=\"0.5\"");
  SpriteRef under = Svg("under", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>");
  // Translucent over the clear, tinted, and in part of the frame.
  AddSprite(dim, 0, 0, 50, 100);
  AddSprite(board, 50, 0, 50, 100, Color(1, 1, 1, 0.5f));
  Render();
  EXPECT_RGB(At(25, 50), (Rgb{0, 0, 128}));
  EXPECT_RGB(At(75, 50), (Rgb{128, 0, 0}));
  EXPECT_EQ(m_Textures->RasterCount(), 0);
  EXPECT_EQ(m_Textures->TextureBytes(), 0u);
  // Opaque over the whole frame: it fills the frame, and what lies under it is not rasterised.
  m_List.items.clear();
  AddSprite(under, 0, 0, 100, 100);
  AddSprite(board, -10, -10, 120, 120, Color(0, 1, 1, 1));  // tinted to black, larger than the frame
  AddSprite(under, 40, 40, 20, 20);
  Render();
  EXPECT_RGB(At(10, 10), kBlack);
  EXPECT_RGB(At(50, 50), kGreen);
  EXPECT_EQ(m_Textures->RasterCount(), 1) << "only the picture over the board";
  EXPECT_NEAR(m_Draw->PixelsTouched(), 10000 + 400, 50);
  // A plain mask clips as a rectangle.
  m_List.items.clear();
  int window = AddMask(plain("mask", "#000000"), 0, 0, 30, 100);
  DrawItem& strip = AddSprite(under, 0, 0, 100, 100);
  strip.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  strip.masks = {window};
  Render();
  EXPECT_RGB(At(15, 50), kGreen);
  EXPECT_RGB(At(60, 50), kBlack);
}

TEST_F(SdlDrawTest, FrameIsDrawnIntoTheViewportOnly) {
  // The window between bars: the frame's clear and pictures stay inside their part of the target.
  SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_Renderer);
  SDL_Rect part{30, 0, 40, 100};
  SDL_RenderSetViewport(m_Renderer, &part);
  m_List.clearColor = Color::White();
  AddSprite(Red(), 0, 0, 20, 100);
  m_Draw->Render(m_List, nullptr, 40, 100);
  SDL_RenderSetViewport(m_Renderer, nullptr);
  SDL_RenderPresent(m_Renderer);
  EXPECT_RGB(At(10, 50), kBlack);                 // a bar
  EXPECT_RGB(At(40, 50), kRed);                   // the picture, moved with the frame
  EXPECT_RGB(At(60, 50), (Rgb{255, 255, 255}));   // the frame's clear
  EXPECT_RGB(At(90, 50), kBlack);                 // the other bar
}

TEST_F(SdlDrawTest, SvgIsRasterisedAtTheSizeItIsDrawn) {
  SpriteRef red = Red();
  auto widthOf = [&](float drawWidth) {
    SDL_Texture* t = m_Textures->Get(*red, drawWidth, drawWidth);
    int w = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
    m_Textures->EndFrame();
    return w;
  };
  EXPECT_EQ(widthOf(40), 40);  // not the file's 10 px
  EXPECT_EQ(m_Textures->RasterCount(), 1);
  EXPECT_EQ(widthOf(40), 40);
  EXPECT_EQ(m_Textures->RasterCount(), 1);  // once per size
  // Growing right after a raster (an animation) gets headroom instead of one raster per frame.
  EXPECT_GE(widthOf(60), 60);
  int grown = m_Textures->RasterCount();
  widthOf(62);
  widthOf(64);
  EXPECT_EQ(m_Textures->RasterCount(), grown);
  // Settled at a size the headroom raster serves, it is not rasterised again.
  for (int i = 0; i < 60; ++i) widthOf(65);
  EXPECT_EQ(m_Textures->RasterCount(), grown);
  // A picture not drawn for a long time (a view left and entered again) keeps its raster.
  for (int i = 0; i < 600; ++i) m_Textures->EndFrame();
  EXPECT_EQ(widthOf(40), 40);
  EXPECT_EQ(m_Textures->RasterCount(), grown);
}

TEST_F(SdlDrawTest, RasterAtItsOwnSizeIsSampledNearestAndScaledOneSmoothly) {
  SpriteRef red = Red();
  auto modeAfterDrawing = [&](float w, float h, bool turned) {
    m_List.items.clear();
    DrawItem& item = AddSprite(red, 10, 10, w, h);
    if (turned) {  // a quarter turn anticlockwise
      item.corners[0] = {10 + h, 10};
      item.corners[1] = {10 + h, 10 + w};
      item.corners[2] = {10, 10 + w};
      item.corners[3] = {10, 10};
    }
    Render();
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    SDL_GetTextureScaleMode(m_Textures->Get(*red, 40, 40), &mode);
    m_Textures->EndFrame();
    return mode;
  };
  EXPECT_EQ(modeAfterDrawing(40, 40, false), SDL_ScaleModeNearest);
  // The same raster serves a slightly smaller drawing: that one is filtered.
  EXPECT_EQ(modeAfterDrawing(36, 36, false), SDL_ScaleModeLinear);
  EXPECT_EQ(m_Textures->RasterCount(), 1);
  EXPECT_EQ(modeAfterDrawing(40, 40, false), SDL_ScaleModeNearest);
  EXPECT_EQ(modeAfterDrawing(40, 40, true), SDL_ScaleModeLinear);
}

// The benchmark's reference program draws the frame from this description, so it has to say what
// Render did: the clear or none, the quads above the cover, each texture's size and sampling, and
// the colour of quads without a texture.
TEST_F(SdlDrawTest, FrameDescriptionSaysWhatWasDrawnAndHow) {
  auto describe = [&]() {
    Render();
    std::vector<nlohmann::json> lines;
    std::istringstream in(m_Draw->DescribeFrame(m_List, kSize, kSize));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    m_Textures->EndFrame();
    return lines;
  };
  SpriteRef board = Svg("board", 10, 10, "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>");
  SpriteRef wall = Svg("wall", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/><circle r=\"2\"/>");
  SpriteRef cover = Svg("cover", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/><circle r=\"2\"/>");
  SpriteRef under = Red();

  // No cover: the clear, then a picture at its own size (nearest) and one scaled down (smooth).
  AddSprite(wall, 0, 0, 40, 40);
  AddSprite(wall, 50, 50, 36, 36);
  auto lines = describe();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["clear"], nlohmann::json::array({0, 0, 0}));
  EXPECT_EQ(lines[1]["tw"], 40);
  EXPECT_EQ(lines[1]["linear"], 0);
  EXPECT_EQ(lines[2]["tw"], 40) << "the 40 px raster serves the smaller drawing";
  EXPECT_EQ(lines[2]["linear"], 1);
  EXPECT_EQ(lines[2]["c"][0], 50);

  // A textured cover: no clear, nothing under it; a plain picture above it is a coloured quad.
  m_List.items.clear();
  AddSprite(under, 0, 0, 50, 50);
  AddSprite(cover, 0, 0, 100, 100);
  AddSprite(board, 10, 10, 20, 20, Color(1, 1, 1, 0.5f));
  lines = describe();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["tw"], 100);
  EXPECT_EQ(lines[0]["linear"], 0);
  EXPECT_TRUE(lines[0]["file"].get<std::string>().ends_with("cover.svg"));
  EXPECT_FALSE(lines[1].contains("file"));
  EXPECT_EQ(lines[1]["rgba"], nlohmann::json::array({1, 0, 0, 0.5}));

  // A plain cover is the frame's clear in its colour.
  m_List.items.clear();
  AddSprite(under, 0, 0, 50, 50);
  AddSprite(board, 0, 0, 100, 100, Color(0.5f, 1, 1, 1));
  AddSprite(under, 40, 40, 20, 20).flipX = true;
  lines = describe();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["clear"], nlohmann::json::array({128, 0, 0}));
  EXPECT_EQ(lines[1]["flip"], nlohmann::json::array({1, 0}));
}

TEST(SdlTexelPerPixel, Table) {
  struct Case {
    const char* what;
    Vector2 c[4];
    bool oneToOne;
  } cases[] = {
      {"upright at its size", {{10, 20}, {50, 20}, {50, 50}, {10, 50}}, true},
      {"at a fraction of a pixel", {{10.4f, 20.7f}, {50.4f, 20.7f}, {50.4f, 50.7f}, {10.4f, 50.7f}}, true},
      {"mirrored", {{50, 20}, {10, 20}, {10, 50}, {50, 50}}, true},
      {"a pixel narrower", {{10, 20}, {49, 20}, {49, 50}, {10, 50}}, false},
      {"a pixel lower", {{10, 20}, {50, 20}, {50, 49}, {10, 49}}, false},
      {"a quarter turn", {{50, 20}, {50, 60}, {20, 60}, {20, 20}}, false},
      {"sheared", {{10, 20}, {50, 20}, {55, 50}, {15, 50}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SamplesTexelPerPixel(c.c, 40, 30), c.oneToOne) << c.what;
}

// A size animation leaves rasters of the sizes it went through; once it is over they go, and the
// size it settled at stays, as do sizes drawn still before it.
TEST_F(SdlDrawTest, InBetweenRastersOfAnAnimationGoAfterIt) {
  SpriteRef red = Cornered();
  auto draw = [&](float width) { return DrawFrame(*m_Textures, *red, width); };
  for (int i = 0; i < 20; ++i) draw(20);
  for (float w = 30; w <= 60; w += 10) draw(w);
  for (int i = 0; i < 30; ++i) draw(60);
  EXPECT_EQ(m_Textures->TextureCount(), 4u);  // 20, 30, 48 (with headroom), 60
  for (int i = 0; i < 300; ++i) draw(60);
  EXPECT_EQ(m_Textures->TextureCount(), 3u);  // 48 went
  long made = m_Textures->RasterCount();
  draw(20);
  draw(60);
  draw(30);
  EXPECT_EQ(m_Textures->RasterCount(), made) << "the still size, the small first step and the settled one are kept";
  for (int i = 0; i < 12; ++i) draw(30);  // still a moment: 40 next is no animation step
  EXPECT_EQ(draw(40), 60) << "the in-between size went: drawn from the larger raster";
  EXPECT_EQ(m_Textures->RasterCount(), made);
}

// Which sizes of a picture are kept once its size has stopped changing: the ones it stayed at
// (for ten frames or more), not the large ones it only passed, however the change began.
TEST_F(SdlDrawTest, OnlySizesAPictureStayedAtAreKept) {
  struct Step {
    float width;
    int frames;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<float> kept;  // drawn again afterwards without a raster
    size_t rasters;           // held at the end
  };
  const std::vector<Case> cases = {
      // A close-up shown still, then shrunk into a slot: the step after the hold is no settled size.
      {"shrinks after a hold", {{350, 15}, {277, 1}, {200, 1}, {96, 300}}, {350, 96}, 2},
      {"grows from a still size", {{180, 20}, {250, 1}, {300, 1}, {340, 300}}, {180, 340}, 2},
      {"jumps once and stays", {{300, 20}, {200, 300}}, {300, 200}, 2},
      {"steps that each stay a while", {{340, 12}, {260, 12}, {200, 300}}, {340, 260, 200}, 3},
      // Under 128 x 128 px the first step stays: an effect played again passes it again.
      {"a small effect", {{40, 20}, {50, 1}, {60, 1}, {80, 300}}, {40, 50, 80}, 3},
  };
  SpriteRef pic = Svg("cornered", 10, 10,
                      "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect width=\"2\" height=\"2\" fill=\"#ffffff\"/>");
  for (const Case& c : cases) {
    TextureCache cache(m_Renderer);
    auto draw = [&](float width) { DrawFrame(cache, *pic, width); };
    for (const Step& step : c.steps) {
      for (int i = 0; i < step.frames; ++i) draw(step.width);
    }
    EXPECT_EQ(cache.TextureCount(), c.rasters) << c.what;
    const long made = cache.RasterCount();
    for (float width : c.kept) {
      for (int i = 0; i < 20; ++i) draw(width);
    }
    EXPECT_EQ(cache.RasterCount(), made) << c.what;
  }
}

// A zoom passes each large in-between size once: each goes when the next is made, so a zoom holds
// one of them at a time, and the sizes drawn still before it are not pushed out.
TEST_F(SdlDrawTest, LargeInBetweenRastersOfAZoomGoWhenTheNextIsMade) {
  SpriteRef red = Svg("cornered", 10, 10,
                      "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect width=\"2\" height=\"2\" fill=\"#ffffff\"/>");
  auto draw = [&](float width) {
    m_Textures->Get(*red, width, width);
    m_Textures->EndFrame();
  };
  auto bytes = [](int w) { return static_cast<size_t>(w) * static_cast<size_t>(w) * 4; };
  for (int i = 0; i < 20; ++i) draw(200);
  for (float w = 300; w <= 700; w += 100) draw(w);
  // 200 and 300 drawn still; with headroom 480 (for 400), 600 (for 500, serving 600) and 840 (for
  // 700): 480 and 600 are large and went as the next was made.
  EXPECT_EQ(m_Textures->TextureCount(), 3u);
  EXPECT_EQ(m_Textures->TextureBytes(), bytes(200) + bytes(300) + bytes(840));
  long made = m_Textures->RasterCount();
  draw(200);
  draw(300);
  EXPECT_EQ(m_Textures->RasterCount(), made) << "the still sizes stay";
}

// A zoom over a picture that has a larger raster draws every step from it, smaller, instead of
// rasterising each step; the size it settles at is made on the threads once it has stayed.
TEST_F(SdlDrawTest, AnAnimatedSizeIsDrawnFromALargerRaster) {
  SpriteRef red = Cornered();
  auto widthOf = [&](float drawWidth) { return DrawFrame(*m_Textures, *red, drawWidth); };
  for (int i = 0; i < 20; ++i) widthOf(100);
  const long made = m_Textures->RasterCount();
  EXPECT_EQ(widthOf(20), 100) << "the first step of a change";
  for (float w : {30.0f, 45.0f, 70.0f}) EXPECT_EQ(widthOf(w), 100) << w;
  EXPECT_EQ(m_Textures->RasterCount(), made);
  // Settled where no raster serves it: made on a thread, the larger raster drawing it meanwhile,
  // so the frame it settles in (all the pictures of a zoom at once) rasterises nothing itself.
  int fromLarger = 0;
  for (int i = 0; i < 20; ++i) fromLarger += widthOf(70) == 100;
  EXPECT_GE(fromLarger, 10) << "the move's frames and the settling one";
  EXPECT_EQ(widthOf(70), 70) << "its own size once made";
  EXPECT_EQ(m_Textures->RasterCount(), made + 1);
  // Growing past every raster: made as before, with headroom.
  EXPECT_GE(widthOf(120), 120);
  EXPECT_EQ(m_Textures->RasterCount(), made + 2);
}

// A zoom that lasts longer than a moment is drawn from the larger raster all the way, not made
// again at its size each time a moment has passed. A picture shown smaller than a raster it has (a
// zoom's first frame, another view) is drawn from that raster until the threads have made its size:
// a frame that parsed every such picture itself stalled (a zoom's first frame, 70 to 170 ms).
TEST_F(SdlDrawTest, ALongZoomIsDrawnFromALargerRasterAllTheWay) {
  SpriteRef red = Cornered();
  auto widthOf = [&](float drawWidth) { return DrawFrame(*m_Textures, *red, drawWidth); };
  for (int i = 0; i < 20; ++i) widthOf(300);
  const long before = m_Textures->RasterCount();
  EXPECT_EQ(widthOf(10), 300) << "a jump to a smaller size, at first";
  EXPECT_EQ(m_Textures->RasterCount(), before);
  for (int i = 0; i < 20; ++i) widthOf(10);
  EXPECT_EQ(widthOf(10), 10) << "its own size, made on the threads";
  const long made = m_Textures->RasterCount();
  EXPECT_EQ(made, before + 1);
  for (float w = 14; w < 290; w += 8) EXPECT_EQ(widthOf(w), 300) << w;
  EXPECT_EQ(m_Textures->RasterCount(), made) << "35 steps, none rasterised";
  for (int i = 0; i < 20; ++i) widthOf(300);
  EXPECT_EQ(m_Textures->RasterCount(), made) << "settled on the raster it was drawn from";
}

// Threads that do not keep up (busy, or the machine loaded) leave a picture drawn from a larger
// raster only a moment: then the frame makes its size itself.
TEST_F(SdlDrawTest, ASizeTheThreadsDoNotDeliverIsMadeAfterAMoment) {
  SpriteRef red = Cornered();
  for (int i = 0; i < 20; ++i) DrawFrame(*m_Textures, *red, 300);
  // Frames that neither wait for the threads nor take what they made at a frame's start.
  auto widthOf = [&](float drawWidth) {
    SDL_Texture* t = m_Textures->Get(*red, drawWidth, drawWidth);
    int w = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
    m_Textures->EndFrame();
    return w;
  };
  EXPECT_EQ(widthOf(40), 300);
  int last = 0;
  for (int i = 0; i < 60; ++i) last = widthOf(40);
  EXPECT_EQ(last, 40);
}

TEST_F(SdlDrawTest, RastersPastTheBudgetGoLeastRecentlyUsedFirst) {
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  // Room for one 100 x 100 raster (40 000 bytes), not two.
  m_Textures->SetRasterBudget(60000);
  m_Textures->Get(*red, 100, 100);
  m_Textures->EndFrame();
  m_Textures->Get(*blue, 100, 100);
  m_Textures->EndFrame();
  EXPECT_EQ(m_Textures->TextureBytes(), 40000u);
  EXPECT_EQ(m_Textures->RasterCount(), 2);
  m_Textures->Get(*blue, 100, 100);  // still there
  EXPECT_EQ(m_Textures->RasterCount(), 2);
  for (int i = 0; i < 20; ++i) m_Textures->EndFrame();
  m_Textures->Get(*red, 100, 100);  // was dropped: made again
  EXPECT_EQ(m_Textures->RasterCount(), 3);
  // What a frame draws is kept even past the budget, until the frame ends.
  m_Textures->Get(*blue, 100, 100);
  EXPECT_EQ(m_Textures->TextureBytes(), 80000u);
}

// What the scenes may show later is rasterised on the cache's own thread; drawing it then makes
// no raster of its own.
TEST_F(SdlDrawTest, PicturesShownLaterAreRasterisedAhead) {
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  SpriteRef green = Svg("green", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>");
  auto widthOf = [](SDL_Texture* t) {
    int w = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
    return w;
  };
  m_Textures->Prepare({{red, 40, 40}, {blue, 30, 30}});
  m_Textures->WaitPrepared();
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->RasterCount(), 2);
  EXPECT_EQ(widthOf(m_Textures->Get(*red, 40, 40)), 40);
  EXPECT_EQ(widthOf(m_Textures->Get(*blue, 30, 30)), 30);
  EXPECT_EQ(m_Textures->RasterCount(), 2) << "drawn from the prepared rasters";
  m_Textures->EndFrame();
  // Asked for again: nothing new to make.
  m_Textures->Prepare({{red, 40, 40}});
  m_Textures->WaitPrepared();
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->RasterCount(), 2);
  // Drawn before its prepared raster became a texture: that raster is taken, none made besides.
  m_Textures->Prepare({{green, 50, 50}});
  m_Textures->WaitPrepared();
  EXPECT_EQ(widthOf(m_Textures->Get(*green, 50, 50)), 50);
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->RasterCount(), 3);
  // The drawing shows the prepared picture.
  AddSprite(green, 0, 0, 50, 50);
  Render();
  EXPECT_RGB(At(25, 25), kGreen);
}

// The window's first frame queues its pictures before the renderer exists (its GL context is made
// meanwhile): they are kept and drawn once the renderer comes.
TEST_F(SdlDrawTest, PicturesPreparedBeforeTheRendererAreDrawnWithIt) {
  TextureCache early(nullptr);
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  early.Prepare({{blue, 40, 40}});
  early.WaitPrepared();
  early.BeginFrame();
  EXPECT_EQ(early.Get(*blue, 40, 40), nullptr) << "nothing to make a texture with yet";
  fs::remove(blue->file);  // drawn from now on, only the prepared raster can show it
  early.SetRenderer(m_Renderer);
  early.BeginFrame();
  EXPECT_EQ(early.RasterCount(), 1);
  DrawListRenderer draw(m_Renderer, early, *m_Text);
  AddSprite(blue, 0, 0, 40, 40);
  draw.Render(m_List, nullptr, kSize, kSize);
  SDL_RenderPresent(m_Renderer);
  EXPECT_RGB(At(20, 20), kBlue);
}

TEST_F(SdlDrawTest, RasterisingAheadStaysWithinTheBudget) {
  // Ahead of time, half the budget: one 100 x 100 raster (40 000 bytes) fits, two do not.
  m_Textures->SetRasterBudget(100000);
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  auto missing = std::make_shared<Sprite>(*red);
  missing->file = (m_Dir / "gone.svg").string();
  m_Textures->Prepare({{missing, 20, 20}, {red, 100, 100}, {blue, 100, 100}});
  m_Textures->WaitPrepared();
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->RasterCount(), 1);
  EXPECT_EQ(m_Textures->TextureBytes(), 40000u);
  // A file that cannot be rasterised ahead is reported when it is drawn, as without preparing.
  LogCapture log;
  EXPECT_EQ(m_Textures->Get(*missing, 20, 20), nullptr);
  EXPECT_TRUE(log.Contains("cannot rasterise the picture '" + missing->file + "'"));
}

// A scene has gone: what no scene lists any more goes, whether drawn before or made ahead and
// not yet a texture; what is still listed and what this frame drew stay.
TEST_F(SdlDrawTest, PicturesNoSceneListsGoWhenTheSceneGoes) {
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  SpriteRef green = Svg("green", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>");
  SpriteRef drawnNow = Svg("white", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/>");
  m_Textures->Get(*red, 40, 40);
  m_Textures->Get(*blue, 40, 40);
  m_Textures->EndFrame();
  m_Textures->Prepare({{green, 50, 50}});
  m_Textures->WaitPrepared();  // made ahead, not yet a texture
  m_Textures->Get(*drawnNow, 30, 30);
  m_Textures->ForgetUnlisted({{red, 40, 40}});
  EXPECT_EQ(m_Textures->TextureCount(), 2u) << "red (listed) and the one drawn this frame";
  EXPECT_EQ(m_Textures->TextureBytes(), 40u * 40 * 4 + 30u * 30 * 4);
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->TextureCount(), 2u) << "green's raster made ahead went too";
  long made = m_Textures->RasterCount();
  m_Textures->Get(*red, 40, 40);
  EXPECT_EQ(m_Textures->RasterCount(), made);
  m_Textures->Get(*blue, 40, 40);
  m_Textures->Get(*green, 50, 50);
  EXPECT_EQ(m_Textures->RasterCount(), made + 2) << "drawn again, the forgotten ones are made again";
  // and show as before
  AddSprite(green, 0, 0, 50, 50);
  Render();
  EXPECT_RGB(At(25, 25), kGreen);
}

// Objects came or went: a large raster of a picture no loaded object shows any more goes once it
// has not been drawn for five seconds; one still listed, drawn lately or small stays.
TEST_F(SdlDrawTest, LargeRastersOfPicturesNoObjectShowsGo) {
  struct Case {
    const char* what;
    float width;  // 300 x 300 is 360 000 bytes, 100 x 100 40 000
    bool listed;
    int idleFrames;  // since it was last drawn
    bool kept;
  };
  const std::vector<Case> cases = {
      {"gone, large, idle", 300, false, 400, false},
      {"gone, large, drawn lately", 300, false, 100, true},
      {"gone, small", 100, false, 400, true},
      {"listed, large, idle", 300, true, 400, true},
  };
  for (const Case& c : cases) {
    TextureCache cache(m_Renderer);
    SpriteRef pic = Svg("cornered", 10, 10,
                        "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect width=\"2\" height=\"2\" fill=\"#ffffff\"/>");
    ASSERT_NE(cache.Get(*pic, c.width, c.width), nullptr) << c.what;
    for (int i = 0; i <= c.idleFrames; ++i) cache.EndFrame();
    std::vector<PictureUse> listed;
    if (c.listed) listed.push_back({pic, c.width / 2, c.width / 2});  // listed at any size
    cache.ForgetGone(listed);
    EXPECT_EQ(cache.TextureCount(), c.kept ? 1u : 0u) << c.what;
    const long made = cache.RasterCount();
    cache.Get(*pic, c.width, c.width);
    EXPECT_EQ(cache.RasterCount(), made + (c.kept ? 0 : 1)) << c.what << ": drawn again";
  }
}

// A large decoded PNG not drawn for ten seconds goes (a stage's title card once the stage has
// begun) and is decoded again when drawn; a small one, or one drawn now and then, stays.
TEST_F(SdlDrawTest, LargePngsNotDrawnForAWhileGo) {
  auto png = [&](const std::string& name, int side) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
    auto sprite = std::make_shared<Sprite>();
    sprite->file = (m_Dir / (name + ".png")).string();
    sprite->pixelWidth = sprite->pixelHeight = static_cast<float>(side);
    EXPECT_EQ(IMG_SavePNG(pixels, sprite->file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(pixels);
    return sprite;
  };
  auto bytes = [](int side) { return static_cast<size_t>(side) * static_cast<size_t>(side) * 4; };
  SpriteRef card = png("card", 400);  // 640 000 bytes
  SpriteRef often = png("often", 400);  // drawn every five seconds
  SpriteRef icon = png("icon", 100);
  for (SpriteRef s : {card, often, icon}) ASSERT_NE(m_Textures->Get(*s, 100, 100), nullptr);
  m_Textures->EndFrame();
  for (int frame = 1; frame <= 700; ++frame) {
    if (frame % 300 == 0) m_Textures->Get(*often, 100, 100);
    m_Textures->EndFrame();
  }
  EXPECT_EQ(m_Textures->TextureBytes(), bytes(400) + bytes(100)) << "the card went";
  EXPECT_NE(m_Textures->Get(*card, 100, 100), nullptr) << "decoded again";
  EXPECT_EQ(m_Textures->TextureBytes(), 2 * bytes(400) + bytes(100));
}

// What was forgotten gives its room in the budget to rasterising ahead; a forgotten PNG held none.
TEST_F(SdlDrawTest, ForgottenRastersMakeRoomToRasteriseAhead) {
  // Ahead of time, half the budget: one 100 x 100 raster (40 000 bytes) fits, two do not.
  m_Textures->SetRasterBudget(100000);
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  SpriteRef green = Svg("green", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>");
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
  auto png = std::make_shared<Sprite>();
  png->file = (m_Dir / "blue.png").string();
  png->pixelWidth = png->pixelHeight = 100;
  ASSERT_EQ(IMG_SavePNG(pixels, png->file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(pixels);

  m_Textures->Get(*png, 100, 100);
  m_Textures->Get(*red, 100, 100);
  m_Textures->EndFrame();
  m_Textures->ForgetUnlisted({{red, 100, 100}});
  EXPECT_EQ(m_Textures->TextureBytes(), 40000u) << "the PNG went";
  m_Textures->Prepare({{blue, 100, 100}});
  m_Textures->WaitPrepared();
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->TextureCount(), 1u) << "red still fills the half made ahead";
  m_Textures->EndFrame();
  m_Textures->ForgetUnlisted({});
  EXPECT_EQ(m_Textures->TextureBytes(), 0u);
  m_Textures->Prepare({{green, 100, 100}});
  m_Textures->WaitPrepared();
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->TextureCount(), 1u) << "green was made ahead in red's room";
  long made = m_Textures->RasterCount();
  m_Textures->Get(*green, 100, 100);
  EXPECT_EQ(m_Textures->RasterCount(), made);
}

// What shows now or one tap away (soon) has the ahead-of-time half of the budget beside what this
// frame drew, and takes the room of rasters not drawn for a second; what is further ahead keeps to
// the half and gives way, and a raster drawn within the second stays.
TEST_F(SdlDrawTest, PicturesOneTapAwayTakeTheRoomOfWhatHasNotShownForAWhile) {
  m_Textures->SetRasterBudget(170000);  // half: two 100 x 100 rasters (40 000 bytes each), not three
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  SpriteRef green = Svg("green", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>");
  SpriteRef white = Svg("white", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#ffffff\"/>");
  auto settle = [&] {
    m_Textures->WaitPrepared();
    m_Textures->BeginFrame();
  };
  m_Textures->Get(*red, 100, 100);
  m_Textures->Prepare({{green, 100, 100, true}, {blue, 100, 100, false}});
  settle();
  EXPECT_EQ(m_Textures->RasterCount(), 2) << "green beside the red drawn now; blue, further ahead, past the half";
  EXPECT_EQ(m_Textures->TextureBytes(), 80000u);
  m_Textures->EndFrame();

  for (int i = 0; i < 61; ++i) m_Textures->EndFrame();
  m_Textures->Prepare({{green, 100, 100, true}, {blue, 100, 100, true}});
  settle();
  EXPECT_EQ(m_Textures->RasterCount(), 3);
  EXPECT_EQ(m_Textures->TextureBytes(), 80000u) << "red, not shown for a second and not soon, made room";
  long made = m_Textures->RasterCount();
  m_Textures->Get(*green, 100, 100);
  m_Textures->Get(*blue, 100, 100);
  EXPECT_EQ(m_Textures->RasterCount(), made) << "both drawn from what was made ahead";
  m_Textures->Get(*red, 100, 100);
  EXPECT_EQ(m_Textures->RasterCount(), made + 1);
  m_Textures->EndFrame();

  m_Textures->Prepare({{white, 100, 100, true}});
  settle();
  EXPECT_EQ(m_Textures->RasterCount(), made + 1) << "everything held was drawn a frame ago: no room";
  EXPECT_EQ(m_Textures->TextureBytes(), 120000u);
}

// The first view of a scene under a cover is made ahead of everything, past the ahead-of-time half
// of the budget: what serves it stays, rasters no longer drawn make room, and it is ready once every
// picture the threads can make is a texture.
TEST_F(SdlDrawTest, AFirstViewIsMadeBeforeItIsUncovered) {
  m_Textures->SetRasterBudget(100000);  // room for two 100 x 100 rasters (40 000 bytes each), not three
  SpriteRef red = Red();
  SpriteRef blue = Svg("blue", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#0000ff\"/>");
  SpriteRef green = Svg("green", 10, 10, "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/>");
  auto missing = std::make_shared<Sprite>(*red);
  missing->file = (m_Dir / "gone.svg").string();
  m_Textures->Get(*red, 100, 100);
  m_Textures->EndFrame();
  m_Textures->Get(*blue, 100, 100);
  m_Textures->EndFrame();
  // Ahead of time there is no room: half the budget is held.
  m_Textures->Prepare({{green, 100, 100}});
  m_Textures->WaitPrepared();
  m_Textures->BeginFrame();
  EXPECT_EQ(m_Textures->RasterCount(), 2);

  const std::vector<PictureUse> view{{blue, 100, 100}, {green, 100, 100}, {missing, 20, 20}};
  m_Textures->PrepareFirstView(view);
  m_Textures->WaitPrepared();
  EXPECT_FALSE(m_Textures->MakeReady(view)) << "made, but not yet a texture";
  m_Textures->BeginFrame();
  EXPECT_TRUE(m_Textures->MakeReady(view)) << "the file that cannot be read is not waited for";
  EXPECT_EQ(m_Textures->RasterCount(), 3);
  EXPECT_EQ(m_Textures->TextureBytes(), 80000u) << "red, drawn longest ago and not in the view, made room";
  m_Textures->Get(*blue, 100, 100);
  m_Textures->Get(*green, 100, 100);
  EXPECT_EQ(m_Textures->RasterCount(), 3) << "the view draws what was made for it";
  m_Textures->Get(*red, 100, 100);
  EXPECT_EQ(m_Textures->RasterCount(), 4);
}

TEST(SdlRasterSize, Table) {
  struct Case {
    float need;
    bool recent;
    int max;
    int width;
  } cases[] = {{40, false, 4096, 40}, {40.3f, false, 4096, 41}, {40, true, 4096, 48},
               {0, false, 4096, 1},   {9000, false, 4096, 4096}};
  for (const auto& c : cases) EXPECT_EQ(SvgRasterWidth(c.need, c.recent, c.max), c.width) << c.need;
  EXPECT_TRUE(SvgRasterServes(40, 40));
  EXPECT_TRUE(SvgRasterServes(48, 40));   // a little smaller than the raster
  EXPECT_FALSE(SvgRasterServes(39, 40));  // never enlarged
  EXPECT_FALSE(SvgRasterServes(80, 40));  // far too large
}

}  // namespace
}  // namespace wr

#endif
