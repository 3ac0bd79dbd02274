// Line breaking, face choice and UTF-8 decoding of the SDL text renderer, and the default font.
#if defined(WR_HAVE_SDL)

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "platform/sdl/text_renderer.h"

namespace wr {
namespace {

// Every code point is 10 px wide, spaces included.
float FixedWidth(const std::string& s) {
  float w = 0;
  for (size_t i = 0; i < s.size();) {
    // NextCodePoint moves i past the code point it reads, which is why the loop has no step of its
    // own; "ねこ" is six bytes but measures 20.
    NextCodePoint(s, i);
    w += 10;
  }
  return w;
}

struct BreakCase {
  const char* name;
  std::string text;
  // In the px of FixedWidth, so 70 holds seven code points; 0 means no limit, and then only
  // newlines break the text.
  float maxWidth;
  std::vector<std::string> lines;
};

// A line may fill the limit exactly: "the cat" is 7 code points, 70 px, and fits in 70. Characters
// that must not start a line pull the one before them down: "あいう" would fit in 30, but "。" cannot
// open the next line, so the break moves back and gives "あい" and "う。".
TEST(SdlTextBreak, Table) {
  const BreakCase cases[] = {
      {"no limit keeps paragraphs", "one two\nthree", 0, {"one two", "three"}},
      {"words wrap at spaces", "the cat sat", 70, {"the cat", "sat"}},
      {"trailing spaces are dropped", "ab   cd", 40, {"ab", "cd"}},
      {"a word too wide breaks inside", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"CJK breaks between characters", "ねこのへや", 30, {"ねこの", "へや"}},
      {"closing punctuation stays with its character", "あいう。", 30, {"あい", "う。"}},
      {"small kana does not start a line", "あいっ", 20, {"あ", "いっ"}},
      {"Latin and CJK mixed", "Key 鍵です", 50, {"Key 鍵", "です"}},
      {"Hangul wraps at spaces", "고양이 방", 40, {"고양이", "방"}},
      {"empty lines are kept", "a\n\nb", 100, {"a", "", "b"}},
      {"CRLF is one break", "a\r\nb", 100, {"a", "b"}},
      {"text that fits stays whole", "cat", 100, {"cat"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BreakLines(c.text, c.maxWidth, FixedWidth), c.lines) << c.name;
  }
}

// At 100 px a character nothing fits in 50, yet each line still takes one character, so breaking
// always moves forward and no empty line comes out.
TEST(SdlTextBreak, CharacterWiderThanLineStandsAlone) {
  auto wide = [](const std::string& s) { return FixedWidth(s) * 10; };  // 100 px per character
  EXPECT_EQ(BreakLines("ab", 50, wide), (std::vector<std::string>{"a", "b"}));
}

// Script in the text outranks the language: Hangul gives Korean even under "en", and kana gives
// Japanese even under "zh-Hans". Han characters or Latin alone leave the choice to the language
// tag, written with a hyphen or an underscore, and Japanese is the fallback for "en" or an empty
// tag.
TEST(SdlTextFace, Table) {
  struct Case {
    const char* text;
    const char* lang;
    CjkFace face;
  } cases[] = {
      {"고양이", "en", CjkFace::Korean},         {"ねこ", "zh-Hans", CjkFace::Japanese},
      {"猫", "zh-Hant", CjkFace::TraditionalChinese}, {"猫", "zh_TW", CjkFace::TraditionalChinese},
      {"猫", "zh_HK", CjkFace::TraditionalChinese},   {"猫", "zh-Hans", CjkFace::SimplifiedChinese},
      {"猫", "zh_CN", CjkFace::SimplifiedChinese},    {"Cat", "ko_KR", CjkFace::Korean},
      {"猫", "ja_JP", CjkFace::Japanese},             {"Cat", "en", CjkFace::Japanese},
      {"猫", "", CjkFace::Japanese},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseCjkFace(c.text, c.lang), c.face) << c.text << " / " << c.lang;
  }
}

// A bad byte gives U+FFFD and uses up one byte only, so the "A" after a stray lead byte survives
// and the two bytes of a cut-short sequence give two replacements.
TEST(SdlTextUtf8, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> points;
  } cases[] = {
      {"A\xC3\xA9", {'A', 0xE9}},
      {"\xE7\x8C\xAB", {0x732B}},
      {"\xF0\x9F\x90\xB1", {0x1F431}},
      {"\xFF" "A", {0xFFFD, 'A'}},          // not a lead byte
      {"\xE7\x8C", {0xFFFD, 0xFFFD}},       // cut short
      {"\xC3" "A", {0xFFFD, 'A'}},          // no continuation byte
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.bytes.size();) got.push_back(NextCodePoint(c.bytes, i));
    EXPECT_EQ(got, c.points);
  }
}

// The installed font draws all five display languages (the machine has fonts-noto-cjk).
TEST(SdlTextFont, DefaultFontHasEveryCjkFace) {
  // A software renderer draws into this surface, so the test needs no window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner block ends the TextRenderer's life before the renderer it was given is destroyed.
    TextRenderer text(renderer);
    ASSERT_TRUE(text.HasFont()) << "no font found: install fonts-noto-cjk";
    if (text.DefaultFontFile().find("CJK") == std::string::npos) GTEST_SKIP() << "no CJK font installed";
    const struct {
      CjkFace face;
      uint32_t glyph;
    } faces[] = {{CjkFace::Japanese, 0x306D},            // ね
                 {CjkFace::Korean, 0xACE0},              // 고
                 {CjkFace::SimplifiedChinese, 0x732B},   // 猫
                 {CjkFace::TraditionalChinese, 0x8C93}};  // 貓
    for (const auto& f : faces) {
      // The position of the face inside the font file, handed to TTF_OpenFontIndex below; negative
      // means there is none.
      int index = text.FaceIndex(f.face);
      ASSERT_GE(index, 0) << CjkFaceSuffix(f.face);
      TTF_Font* font = TTF_OpenFontIndex(text.DefaultFontFile().c_str(), 20, index);
      ASSERT_NE(font, nullptr);
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, f.glyph)) << CjkFaceSuffix(f.face);
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, 'W'));
      TTF_CloseFont(font);
    }
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(text.Measure("Whisker", 40, 0, w1, h1));
    // Two and a half words of room: two words and a space fit but three do not, so four words make
    // two lines.
    ASSERT_TRUE(text.Measure("Whisker Whisker Whisker Whisker", 40, static_cast<float>(w1) * 2.5f, w2, h2));
    EXPECT_GT(w1, 0);
    EXPECT_LE(w2, static_cast<int>(static_cast<float>(w1) * 2.5f));
    EXPECT_EQ(h2, h1 * 2);  // wrapped onto two lines
  }
  // The renderer goes before the surface it draws into.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace wr

#endif
