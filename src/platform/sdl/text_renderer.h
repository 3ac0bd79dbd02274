#pragma once
// UI text for the SDL renderer: SDL_ttf with a CJK-capable font (Noto Sans CJK by default, whose
// collection holds one face per writing tradition), own line breaking that wraps Latin words at
// spaces and CJK text between characters, and a cache of rendered lines.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace wr {

enum class CjkFace { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

// The face for a text: Hangul asks for Korean, kana for Japanese; Han-only and Latin text follow
// the language tag ("ja_JP", "ko", "zh-Hans", "zh-Hant", "zh_TW", ...), Japanese by default.
CjkFace ChooseCjkFace(const std::string& utf8, const std::string& languageTag);
// The face name suffix in the collection ("JP", "KR", "SC", "TC").
const char* CjkFaceSuffix(CjkFace face);

// Splits text into lines no wider than maxWidth (no limit when maxWidth <= 0): at newlines, at
// spaces between words, between CJK characters (closing punctuation and small kana stay with the
// character before them), and inside a word only when the word alone is too wide.
std::vector<std::string> BreakLines(const std::string& text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure);

// Decodes one UTF-8 code point at text[i] and advances i; bad bytes read as U+FFFD.
uint32_t NextCodePoint(const std::string& text, size_t& i);

class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when no font was found (text is then not drawn; reported once).
  bool HasFont() const { return !m_DefaultFile.empty(); }
  const std::string& DefaultFontFile() const { return m_DefaultFile; }

  // Draws text inside a rectangle given in SDL coordinates (origin top-left). alignment is a
  // TextAnchor as int (0 upper-left ... 8 lower-right). fontAsset: asset path of a font, or empty.
  void Draw(const std::string& text, const std::string& fontAsset, float fontSizePx, int alignment, Color color,
            SDL_FRect rect);

  // The size text would take (tests and diagnostics): width of the widest line, total height.
  bool Measure(const std::string& text, float fontSizePx, float wrapWidth, int& width, int& height);

  void SetLanguage(const std::string& tag) { m_Language = tag; }
  // The default font's face index for a writing tradition (-1 when the font has no such face).
  int FaceIndex(CjkFace face);
  void EndFrame();

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  struct Block {
    std::vector<Line> lines;
    int lineSkip = 0;
    int width = 0;
    uint64_t lastUsed = 0;
  };
  TTF_Font* Font(const std::string& file, int index, int size);
  Block* Layout(const std::string& text, const std::string& file, int index, int size, float wrapWidth);
  void ResolveFaces();
  void DropBlocks(bool allUnusedThisFrame);
  void FontFor(const std::string& text, const std::string& fontAsset, std::string& file, int& index);

  SDL_Renderer* m_Renderer;
  std::string m_DefaultFile;
  std::map<CjkFace, int> m_FaceIndex;
  bool m_FacesResolved = false;
  std::string m_Language;
  std::map<std::string, TTF_Font*> m_Fonts;
  std::unordered_map<std::string, Block> m_Blocks;
  std::map<std::string, std::string> m_AssetFonts;  // asset path -> file ("" when missing)
  uint64_t m_Frame = 1;
  bool m_ReportedNoFont = false;
};

}  // namespace wr
