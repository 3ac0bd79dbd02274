// Which SVG documents are read as one plain colour (drawn without a raster), and which are not.
#if defined(WR_HAVE_SDL)

#include <gtest/gtest.h>

#include "platform/plain_picture.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

// Opening tag whose size and view box agree and start at 0,0, so cases built on it vary only in
// what follows. Each adds its own closing tag, except the one that is cut short on purpose. Cases
// about the canvas itself write their own tag.
const std::string kHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\">\n";

// Reading a picture as plain means it is drawn as one flat colour, so anything not certain to be
// that must be refused. The refused rows cover geometry (x="3" leaves a strip 3 units wide on the
// left), paint, extra shapes, the canvas and broken markup.
TEST(PlainPicture, OnlyARectangleFillingTheCanvasWithAFlatColourIsPlain) {
  struct Case {
    const char* what;
    std::string svg;
    // Empty when the document must be refused. Otherwise hex pairs are divided by 255 and opacity
    // becomes alpha: #2b2d42 at 0.6 gives 43/255, 45/255, 66/255 and 0.6.
    std::optional<Color> colour;
  } cases[] = {
      {"a white board", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/>\n</svg>\n",
       Color(1, 1, 1, 1)},
      {"a dim with opacity", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#2b2d42\" opacity=\"0.6\"/></svg>",
       Color(0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 0.6f)},
      {"a rectangle that leaves a strip", kHead + "<rect x=\"0\" y=\"0\" width=\"1000\" height=\"1920\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"a rectangle moved off the corner", kHead + "<rect x=\"3\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"a rectangle that does not say where it lies", kHead + "<rect width=\"1080\" height=\"1920\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"rounded corners", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" rx=\"17\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"a stroke", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\" stroke=\"#000000\"/></svg>",
       std::nullopt},
      {"a gradient fill", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"url(#g)\"/></svg>", std::nullopt},
      {"a second shape", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/><circle r=\"4\"/></svg>",
       std::nullopt},
      {"an opacity out of range", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\" opacity=\"2\"/></svg>",
       std::nullopt},
      {"a view box that does not start at the corner",
       "<svg viewBox=\"5 0 1080 1920\"><rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/></svg>", std::nullopt},
      {"a size other than the view box",
       "<svg width=\"540\" viewBox=\"0 0 1080 1920\"><rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"a transform on the canvas",
       "<svg viewBox=\"0 0 10 10\" transform=\"scale(2)\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"cut short", kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/>", std::nullopt},
      {"an unclosed attribute", kHead + "<rect x=\"0 y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/></svg>", std::nullopt},
      {"a repeated attribute", kHead + "<rect x=\"0\" x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#ffffff\"/></svg>",
       std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Color> got = PlainSvgColour(c.svg);
    // Both sides must agree on having a value before either is dereferenced below. A mismatch ends
    // the whole loop, so later rows are not tried.
    ASSERT_EQ(got.has_value(), c.colour.has_value()) << c.what;
    if (!got) continue;
    // 1e-4 allows for float rounding yet is far below one 8-bit colour step, 1/255 or about
    // 0.0039.
    EXPECT_NEAR(got->r, c.colour->r, 1e-4) << c.what;
    EXPECT_NEAR(got->g, c.colour->g, 1e-4) << c.what;
    EXPECT_NEAR(got->b, c.colour->b, 1e-4) << c.what;
    EXPECT_NEAR(got->a, c.colour->a, 1e-4) << c.what;
  }
}

using PlainPictureFile = test::EngineFixture;

// Read from a file: only a small one is read whole, so a large picture costs no more than its head.
TEST_F(PlainPictureFile, OnlyASmallFileIsReadAsAPlainPicture) {
  const std::string board = kHead + "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"1920\" fill=\"#000000\"/></svg>\n";
  // The unpadded document has to be accepted first, so that size is the only reason left for
  // refusing the padded one.
  std::optional<Color> small = PlainSvgFileColour(WriteDataFile("board.svg", board).string());
  ASSERT_TRUE(small.has_value());
  // An exact comparison works because 0 and 1 have exact float values.
  EXPECT_EQ(*small, Color(0, 0, 0, 1));
  // The same document padded past 1 KiB (blank space the reader would otherwise accept).
  const std::string padded = board + std::string(1100, ' ');
  // The 1100 spaces alone exceed 1024 bytes, whatever the length of the document.
  EXPECT_FALSE(PlainSvgFileColour(WriteDataFile("padded.svg", padded).string()));
  // A file that cannot be opened gives an empty result, just like a picture that is not plain.
  EXPECT_FALSE(PlainSvgFileColour((m_DataDir / "missing.svg").string()));
  EXPECT_FALSE(PlainSvgFileColour(m_DataDir.string())) << "a folder is no picture";
}

}  // namespace
}  // namespace wr

#endif
