// Content that asks too much (deep nesting, prefabs multiplying each other, huge pictures) is
// refused with one clear fault before the work it would cost; content within the limits loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/content_check.h"
#include "platform/content_limits.h"
#include "platform/scene_loader.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

// A scratch assets folder that each test fills with the few files it needs.
class ContentLimitsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_SavedRoot = Assets::Root();
    m_Root = m_DataDir / "assets";
    fs::create_directories(m_Root / "scenes");
    Assets::SetRoot(m_Root.string());
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Assets::SetRoot(m_SavedRoot);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((m_Root / rel).parent_path());
    std::ofstream(m_Root / rel, std::ios::binary) << text;
  }
  // The faults of a scene text that must not load.
  std::vector<std::string> Refused(const std::string& text) {
    std::vector<std::string> errors;
    EXPECT_TRUE(SceneLoader::BuildSceneText(text, "s.json", errors).empty());
    return errors;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  static std::string Nested(const std::string& open, const std::string& close, int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
  }
  std::string m_SavedRoot;
  fs::path m_Root;
};

TEST_F(ContentLimitsTest, DeeplyNestedJsonIsRefusedBeforeAnythingWalksIt) {
  std::string deepField = R"({"objects": [{"name": "A", "components": [{"type": "Camera", "depth": )" +
                          Nested("[", "]", 200000, "1") + "}]}]})";
  auto faults = Refused(deepField);
  EXPECT_TRUE(Has(faults, "s.json: values nested deeper than")) << (faults.empty() ? "" : faults[0]);

  std::vector<std::string> errors;
  std::string deepPrefab = R"({"object": {"name": "P", "x": )" + Nested("{\"a\": ", "}", 200000, "1") + "}}";
  EXPECT_FALSE(SceneLoader::LoadPrefabText(deepPrefab, "p.json", errors));
  EXPECT_TRUE(Has(errors, "p.json: values nested deeper than"));
}

// The limit counts the containers around a value, a key or an opening container.
TEST_F(ContentLimitsTest, JsonAtTheDepthLimitParsesAndOneLevelMoreDoesNot) {
  struct Case {
    std::string text;
    bool parses;
  };
  const int n = kMaxJsonDepth;
  const Case cases[] = {
      {Nested("[", "]", n, "1"), true},
      {Nested("[", "]", n + 1, "1"), false},
      {Nested("[", "]", n + 1, ""), true},  // the innermost container opens inside n
      {Nested("[", "]", n + 2, ""), false},
      {Nested("[", "]", n - 1, "{\"k\": 1}"), true},
      {Nested("[", "]", n, "{\"k\": 1}"), false},  // the key sits inside n + 1
      {Nested("{\"a\": ", "}", n, "null"), true},
      {Nested("{\"a\": ", "}", n + 1, "null"), false},
  };
  for (const Case& c : cases) {
    nlohmann::json doc;
    std::string error;
    EXPECT_EQ(ParseJsonWithinLimits(c.text, doc, error), c.parses) << c.text.size() << " bytes: " << error;
    if (!c.parses) {
      EXPECT_EQ(error, "values nested deeper than " + std::to_string(n) + " levels");
      EXPECT_TRUE(doc.is_null());
    }
  }
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(ParseJsonWithinLimits(R"({"b": [1, 2.5, "x", true, null], "a": {}})", doc, error));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"a": {}, "b": [1, 2.5, "x", true, null]})"));
  EXPECT_FALSE(ParseJsonWithinLimits(R"({"a": 1} x)", doc, error));
  EXPECT_NE(error.find("not valid JSON: "), std::string::npos) << error;
  EXPECT_FALSE(ParseJsonWithinLimits("[1e999]", doc, error));
  EXPECT_NE(error.find("not valid JSON: "), std::string::npos) << error;
}

TEST_F(ContentLimitsTest, ObjectsNestedPastTheLimitAreRefusedAlsoThroughPrefabs) {
  auto chain = [](int levels) {
    return Nested(R"({"name": "N", "children": [)", "]}", levels - 1, R"({"name": "Leaf"})");
  };
  auto faults = Refused(R"({"objects": [)" + chain(kMaxObjectDepth + 1) + "]}");
  EXPECT_TRUE(Has(faults, "objects nested deeper than 64 levels"));

  // A prefab 40 levels deep is fine at the root, but not placed 30 levels down.
  Write("prefabs/Tall.json", R"({"object": )" + chain(40) + "}");
  std::vector<std::string> errors;
  EXPECT_FALSE(SceneLoader::BuildSceneText(R"({"objects": [{"prefab": "Tall"}]})", "ok.json", errors).empty())
      << (errors.empty() ? "" : errors[0]);
  faults = Refused(R"({"objects": [)" +
                   Nested(R"({"name": "N", "children": [)", "]}", 30, R"({"prefab": "Tall"})") + "]}");
  EXPECT_TRUE(Has(faults, "the prefab 'Tall' nests objects deeper than 64 levels here"));
}

// Each prefab holds ten copies of the next: seven files would make ten million objects.
TEST_F(ContentLimitsTest, PrefabsThatMultiplyEachOtherStopAtTheObjectBudget) {
  for (int k = 0; k < 7; ++k) {
    std::string children;
    for (int i = 0; i < 10 && k < 6; ++i) children += std::string(i ? ", " : "") + R"({"prefab": "Fan)" + std::to_string(k + 1) + "\"}";
    Write("prefabs/Fan" + std::to_string(k) + ".json",
          R"({"object": {"name": "F", "children": [)" + children + "]}}");
  }
  LogCapture log;
  auto faults = Refused(R"({"objects": [{"prefab": "Fan0"}]})");
  EXPECT_TRUE(Has(faults, "missing prefab 'Fan0'")) << (faults.empty() ? "" : faults[0]);
  EXPECT_TRUE(log.Contains("would make the file's objects more than 20000"));

  // A file that makes its objects one by one is held to the same budget, reported once.
  std::string many = R"({"objects": [)";
  for (size_t i = 0; i <= kMaxObjectsPerLoad; ++i) many += std::string(i ? "," : "") + R"({"name": "O"})";
  faults = Refused(many + "]}");
  EXPECT_EQ(std::count_if(faults.begin(), faults.end(),
                          [](const std::string& f) { return f.find("more than 20000") != std::string::npos; }),
            1);
}

TEST_F(ContentLimitsTest, AChainOfPrefabsLongerThanTheDepthLimitIsRefused) {
  for (int k = 0; k < 100; ++k) {
    Write("prefabs/Link" + std::to_string(k) + ".json",
          R"({"object": {"name": "L", "children": [{"prefab": "Link)" + std::to_string(k + 1) + R"("}]}})");
  }
  Write("prefabs/Link100.json", R"({"object": {"name": "End"}})");
  LogCapture log;
  auto faults = Refused(R"({"objects": [{"prefab": "Link0"}]})");
  EXPECT_FALSE(faults.empty());
  EXPECT_TRUE(log.Contains("sits inside more than 64 prefabs"));
}

TEST_F(ContentLimitsTest, PicturesClaimingAHugeSizeAreRefusedByName) {
  struct Case {
    const char* file;
    std::string text;
    bool loads;
  };
  auto png = [](uint32_t w, uint32_t h) {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    }
    return bytes + std::string(5, '\0');
  };
  const Case cases[] = {
      {"sprites/t/ok.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"/>)", true},
      {"sprites/t/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="10"/>)", false},
      {"sprites/t/huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60000 60000"/>)", false},
      {"sprites/t/area.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8000" height="8000"/>)", false},
      {"sprites/t/ok.png", png(64, 32), true},
      {"sprites/t/giant.png", png(70000, 70000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, c.text);
    LogCapture log;
    std::string path = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
    EXPECT_EQ(Assets::LoadSprite(path) != nullptr, c.loads);
    if (!c.loads) {
      EXPECT_TRUE(log.Contains(std::string("refused the picture '") + (m_Root / c.file).string() + "'"));
    }
  }
  // The content check names every oversize picture, used by a scene or not.
  Write("scenes/build.json", R"({"scenes": []})");
  auto faults = ContentCheck::Run();
  for (const Case& c : cases) {
    EXPECT_EQ(Has(faults, std::string(c.file) + ": the picture is refused"), !c.loads) << c.file;
  }
}

TEST(PictureSizeAllowed, BoundsEachSideAndThePixelCount) {
  EXPECT_TRUE(PictureSizeAllowed(1080, 1920));
  EXPECT_TRUE(PictureSizeAllowed(kMaxPictureSide, 16));
  EXPECT_FALSE(PictureSizeAllowed(kMaxPictureSide + 1, 16));
  EXPECT_FALSE(PictureSizeAllowed(5000, 5000));
  EXPECT_FALSE(PictureSizeAllowed(std::nan(""), 10));
  std::string why;
  EXPECT_FALSE(PictureSizeAllowed(70000, 70000, &why));
  EXPECT_NE(why.find("70000 x 70000"), std::string::npos) << why;
}

// However large a picture is drawn or claims to be, its raster stays within each side and the
// pixel limit, and keeps the picture's shape.
TEST(BoundedRasterSize, RastersStayWithinTheLimitsAndKeepTheShape) {
  struct Case {
    float pictureW, pictureH;
    int width, maxSide;
    int outW, outH;
  } cases[] = {
      {1080, 1920, 540, 16384, 540, 960},        // a background, as drawn
      {100, 50, 41, 16384, 41, 21},              // odd heights round up
      {1, 100000, 100, 16384, 0, 8192},          // a needle: the height is capped, the width follows
      {4000, 4000, 16000, 16384, 4096, 4096},    // drawn huge: the pixel limit holds
      {1000, 1000, 3000, 2048, 2048, 2048},      // a small driver limit holds too
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    BoundedRasterSize(c.pictureW, c.pictureH, c.width, c.maxSide, w, h);
    if (c.outW > 0) {
      EXPECT_EQ(w, c.outW) << c.pictureW << "x" << c.pictureH;
    }
    EXPECT_EQ(h, c.outH) << c.pictureW << "x" << c.pictureH;
    EXPECT_LE(static_cast<double>(w) * h, kMaxPicturePixels);
  }
}

}  // namespace
}  // namespace wr
