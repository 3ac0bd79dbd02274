// A picture's size comes from its head (an SVG's root start tag, a PNG's header) without reading
// the drawing; the content check still reads every SVG whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/content_faults.h"
#include "platform/assets.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

class PictureSizeTest : public test::EngineFixture {};

TEST_F(PictureSizeTest, SvgSizeIsReadFromTheRootStartTag) {
  struct Case {
    const char* name;
    std::string text;
    bool readable;
    float width, height;
  };
  const std::string body = "<rect width=\"10\" height=\"10\"/></svg>";
  const Case cases[] = {
      {"plain", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"140\" height=\"100\">" + body, true, 140, 100},
      {"prolog", "<?xml version=\"1.0\"?>\n<!-- a <svg width=\"1\"> in a comment -->\n<svg width=\"30\" height=\"20\">" + body,
       true, 30, 20},
      {"view box", "<svg viewBox='0 0 64 48'>" + body, true, 64, 48},
      {"comma view box", "<svg viewBox=\"0,0,12,8\"/>", true, 12, 8},
      {"quoted >", "<svg data-x=\"a>b\" width=\"5px\" height='7'>" + body, true, 5, 7},
      {"empty root", "<svg width=\"3\" height=\"4\"/>", true, 3, 4},
      // A start tag past the short head read first (after a comment of 600 bytes): the longer
      // head finds it.
      {"tag past the short head", "<!-- " + std::string(600, 'c') + " -->\n<svg width=\"11\" height=\"13\">" + body,
       true, 11, 13},
      // A start tag longer than either head: the whole document is read.
      {"long tag", "<svg data-x=\"" + std::string(6000, 'x') + "\" width=\"9\" height=\"6\">" + body, true, 9, 6},
      {"no size", "<svg>" + body, false, 0, 0},
      {"other root", "<html width=\"10\" height=\"10\"></html>", false, 0, 0},
      {"unterminated", "<svg width=\"10\" height=\"10\"", false, 0, 0},
      {"empty file", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = WriteDataFile("p.svg", c.text);
    float width = 0, height = 0;
    EXPECT_EQ(ReadPictureSize(file.string(), width, height), c.readable);
    if (c.readable) {
      EXPECT_FLOAT_EQ(width, c.width);
      EXPECT_FLOAT_EQ(height, c.height);
    }
  }
}

// A name with the first extension that is not a regular file (a folder, a pipe) is passed over for
// the next extension, as a look up of the path would; a pipe is never waited on.
TEST_F(PictureSizeTest, ASpriteOrSoundNameThatIsNoRegularFileIsPassedOver) {
  const std::string savedRoot = Assets::Root();
  fs::path root = m_DataDir / "assets";
  fs::create_directories(root / "sprites" / "folder.svg");
  fs::create_directories(root / "audio");
  std::ofstream(root / "sprites" / "folder.png", std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x05\0\0\0\x03", 24);
  ASSERT_EQ(::mkfifo((root / "sprites" / "pipe.svg").c_str(), 0600), 0);
  std::ofstream(root / "sprites" / "pipe.png", std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x07\0\0\0\x02", 24);
  ASSERT_EQ(::mkfifo((root / "audio" / "only_pipe.wav").c_str(), 0600), 0);
  fs::create_directories(root / "audio" / "only_pipe.ogg");
  Assets::SetRoot(root.string());
  SpriteRef folder = Assets::LoadSprite("sprites/folder");
  SpriteRef pipe = Assets::LoadSprite("sprites/pipe");
  AudioClipRef sound = Assets::LoadAudioClip("audio/only_pipe");
  Assets::ClearCache();
  Assets::SetRoot(savedRoot);
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->file, (root / "sprites" / "folder.png").string());
  EXPECT_EQ(folder->pixelWidth, 5);
  EXPECT_EQ(folder->pixelHeight, 3);
  ASSERT_TRUE(pipe);
  EXPECT_EQ(pipe->pixelWidth, 7);
  EXPECT_FALSE(sound);
}

TEST_F(PictureSizeTest, TheContentCheckReadsEverySvgWhole) {
  fs::path root = m_DataDir / "assets";
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sprites");
  std::ofstream(root / "scenes" / "build.json") << R"({"scenes": []})";
  std::ofstream(root / "sprites" / "good.svg") << "<svg width=\"4\" height=\"4\"><rect width=\"1\" height=\"1\"/></svg>";
  // The head is fine, the drawing is cut off.
  std::ofstream(root / "sprites" / "cut.svg") << "<svg width=\"4\" height=\"4\"><rect width=\"1\"";
  auto faults = test::CheckAssetsAt(root.string());
  auto has = [&](const std::string& text) { return test::HasFault(faults, text); };
  EXPECT_TRUE(has("sprites/cut.svg: the picture is not a well-formed SVG document"));
  EXPECT_FALSE(has("sprites/good.svg"));
}

}  // namespace
}  // namespace wr
