/*
 * Draws wrapped UTF-8 text by turning each line into a white texture once and tinting it whenever
 * it is copied to the screen. Draw and Measure both ask FontFor for a font file and face, then
 * Layout for a block of rendered lines; Layout answers from m_Blocks or breaks the text, renders
 * it with a font from Font and stores the result. Blocks and fonts belong to the TextRenderer, and
 * the pointers handed between its methods are borrowed. Each use stamps a block with m_Frame, so
 * the cache ages only if EndFrame runs once per frame, after the drawing.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/assets.h"
#include "platform/log.h"

namespace wr {

namespace {
// A block last used in frame 100 outlives the EndFrame of frame 220 and goes in that of frame 221.
constexpr uint64_t kUnusedFrames = 120;
// Reaching this count triggers a clean-up rather than a refusal: blocks used in the current frame
// stay, so a busy frame can exceed it.
constexpr size_t kMaxBlocks = 512;
constexpr size_t kMaxFonts = 24;

bool InRange(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

// These ranges are absent from IsCjkBreakable, so Korean text wraps at its spaces, as Latin words
// do.
bool IsHangul(uint32_t c) {
  return InRange(c, 0xAC00, 0xD7AF) || InRange(c, 0x1100, 0x11FF) || InRange(c, 0x3130, 0x318F);
}
// The middle dot U+30FB and the long vowel mark U+30FC fall in the first range, so one of them
// among Han characters is enough for ChooseCjkFace to pick Japanese.
bool IsKana(uint32_t c) { return InRange(c, 0x3040, 0x30FF) || InRange(c, 0x31F0, 0x31FF) || InRange(c, 0xFF66, 0xFF9F); }
// Characters between which a line may break without a space.
bool IsCjkBreakable(uint32_t c) {
  return InRange(c, 0x4E00, 0x9FFF) || InRange(c, 0x3400, 0x4DBF) || InRange(c, 0xF900, 0xFAFF) ||
         InRange(c, 0x20000, 0x3FFFF) || IsKana(c) || InRange(c, 0x3000, 0x303F) || InRange(c, 0xFF00, 0xFFEF);
}
// Characters that never begin a line: closing marks, small kana, the long vowel mark.
bool IsNoLineStart(uint32_t c) {
  static const uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x30FC,
                                   0xFF09, 0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B, 0x3019, 0x301F, 0x301C,
                                   0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
                                   0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE,
                                   0x30F5, 0x30F6, 0x2019, 0x201D, 0x2026, ',', '.', '!', '?', ';', ':', ')', ']', '}'};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

// The inverse of NextCodePoint. U+3042 takes the three-byte branch: 0xE0 | 3, 0x80 | 1, 0x80 | 2,
// which is E3 81 82.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Strips spaces only, which is enough after BreakUnits has turned tabs into spaces. A string of
// nothing but spaces becomes empty.
std::string RightTrimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Pieces of one paragraph that a line may break between.
std::vector<std::string> BreakUnits(const std::string& paragraph) {
  // Joined together, the units give back the paragraph with its tabs as spaces. "go 東京、x" becomes
  // "go ", "東", "京、", "x": a space stays with the unit before it, so it ends up at a line's end,
  // where it can be trimmed.
  std::vector<std::string> units;
  std::string cur;
  bool breakBefore = false;  // the next word or CJK character starts a new unit
  for (size_t i = 0; i < paragraph.size();) {
    uint32_t c = NextCodePoint(paragraph, i);
    std::string ch;
    AppendUtf8(ch, c);
    if (c == ' ' || c == '\t') {
      cur += ' ';
      breakBefore = true;
    } else if (IsNoLineStart(c)) {
      // Tested before IsCjkBreakable because many of these marks are in both sets. breakBefore is
      // left alone, so a line may still break after "、" but not inside "a,b".
      cur += ch;
    } else if (IsCjkBreakable(c)) {
      // A CJK character starts a unit even straight after a Latin letter: "abc東" gives "abc" and
      // "東".
      if (!cur.empty()) units.push_back(cur);
      cur = ch;
      breakBefore = true;
    } else {
      if (breakBefore && !cur.empty()) {
        units.push_back(cur);
        cur.clear();
      }
      cur += ch;
      breakBefore = false;
    }
  }
  if (!cur.empty()) units.push_back(cur);
  return units;
}
}  // namespace

uint32_t NextCodePoint(const std::string& text, size_t& i) {
  if (i >= text.size()) {
    i = text.size() + 1;
    return 0;
  }
  auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  size_t extra = 0;
  uint32_t c = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // i + extra is the sequence's last byte and must lie inside the text. A three-byte character cut
  // to two bytes reads as two U+FFFD, one for the lead byte and one for the stray continuation
  // byte.
  if (i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k <= extra; ++k) {
    auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a good character right after a broken one is still read:
      // E3 41 42 gives U+FFFD, "A", "B". Since i moves on every path, loops over a text end.
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits. For E3 81 82, c goes 0x3, 0xC1, 0x3042.
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return c;
}

CjkFace ChooseCjkFace(const std::string& utf8, const std::string& languageTag) {
  bool kana = false;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = NextCodePoint(utf8, i);
    // Hangul decides at once while kana is only remembered, so text with both gets the Korean face
    // whichever comes first.
    if (IsHangul(c)) return CjkFace::Korean;
    if (IsKana(c)) kana = true;
  }
  if (kana) return CjkFace::Japanese;
  std::string tag = languageTag;
  for (char& ch : tag) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (tag.rfind("ko", 0) == 0) return CjkFace::Korean;
  if (tag.rfind("zh", 0) == 0) {
    // Searched anywhere in the lowercased tag, so "zh_TW" and "zh-Hant-HK" are both Traditional; a
    // bare "zh" or "zh-Hans" is Simplified.
    bool traditional = tag.find("hant") != std::string::npos || tag.find("tw") != std::string::npos ||
                       tag.find("hk") != std::string::npos || tag.find("mo") != std::string::npos;
    return traditional ? CjkFace::TraditionalChinese : CjkFace::SimplifiedChinese;
  }
  return CjkFace::Japanese;
}

const char* CjkFaceSuffix(CjkFace face) {
  switch (face) {
    case CjkFace::Japanese: return "JP";
    case CjkFace::Korean: return "KR";
    case CjkFace::SimplifiedChinese: return "SC";
    case CjkFace::TraditionalChinese: return "TC";
  }
  return "JP";
}

std::vector<std::string> BreakLines(const std::string& text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure) {
  // With 10 units a character and maxWidth 50, "aa bbb cccccccc" gives "aa", "bbb", "ccccc",
  // "ccc": "aa bbb" measures 60, so "bbb" moves down, and the last word, 80 wide alone, is cut
  // after five characters. There is at least one line in the result, even for empty text.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Text with CRLF line ends would otherwise carry a carriage return into the rendered line.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (maxWidth <= 0) {
      // Without a limit the paragraph is kept as written, trailing spaces and tabs included.
      lines.push_back(paragraph);
    } else {
      std::string line;
      for (const std::string& unit : BreakUnits(paragraph)) {
        std::string candidate = line + unit;
        // The first unit is taken whatever its width, and the loop below cuts it if needed. The
        // trimmed text is measured, so a space at the edge does not push its word to the next
        // line.
        if (line.empty() || measure(RightTrimmed(candidate)) <= maxWidth) {
          line = candidate;
        } else {
          lines.push_back(RightTrimmed(line));
          line = unit;
        }
        // A word wider than the whole line breaks between its characters.
        while (measure(RightTrimmed(line)) > maxWidth) {
          std::string fit, rest;
          size_t i = 0;
          while (i < line.size()) {
            size_t before = i;
            uint32_t c = NextCodePoint(line, i);
            std::string next = fit;
            AppendUtf8(next, c);
            // At least one character is taken before the width counts. Each pass therefore leaves
            // a shorter rest and the loop ends, even when maxWidth is narrower than a glyph.
            if (!fit.empty() && measure(next) > maxWidth) {
              rest = line.substr(before);
              break;
            }
            fit = next;
          }
          if (rest.empty()) break;  // one character wider than the line: it stands alone
          lines.push_back(fit);
          line = rest;
        }
      }
      // An empty paragraph has no units and adds an empty line here, which keeps blank lines in
      // the text.
      lines.push_back(RightTrimmed(line));
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// --- TextRenderer

namespace {
std::string FindDefaultFont() {
  // WR_FONT wins when it names a regular file; otherwise the search goes on with the list below.
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (const char* env = std::getenv("WR_FONT"); env && *env) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(env, ec)) return env;
  }
  static const char* kCandidates[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* f : kCandidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return {};
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : m_Renderer(renderer) {
  // If SDL_ttf cannot start, m_DefaultFile stays empty, HasFont is false, and Draw and Measure
  // return early.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Warning(std::string("SDL text: cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  m_DefaultFile = FindDefaultFont();
}

// Must run while the SDL_Renderer and SDL_ttf are still alive: destroying the renderer frees its
// textures as well, and fonts have to be closed before TTF_Quit.
TextRenderer::~TextRenderer() {
  for (auto& [key, block] : m_Blocks) {
    for (Line& l : block.lines) SDL_DestroyTexture(l.texture);
  }
  for (auto& [key, font] : m_Fonts) TTF_CloseFont(font);
  m_Blocks.clear();
  m_Fonts.clear();
}

// m_Fonts owns the result. A later call may close every font to make room, so the pointer is for
// immediate use, as in Layout, and not for keeping.
TTF_Font* TextRenderer::Font(const std::string& file, int index, int size) {
  // The separator keeps the parts apart: without it, index 1 with size 12 and index 11 with size 2
  // would share a key.
  std::string key = file + '\x1f' + std::to_string(index) + '\x1f' + std::to_string(size);
  if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
  if (m_Fonts.size() >= kMaxFonts) {
    // Fonts are few; when sizes pile up (a size animation) start over. Blocks keep their textures.
    for (auto& [k, f] : m_Fonts) TTF_CloseFont(f);
    m_Fonts.clear();
  }
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, index);
  if (!font) {
    Log::Warning("SDL text: cannot open the font '" + file + "': " + TTF_GetError());
    return nullptr;
  }
  m_Fonts[key] = font;
  return font;
}

void TextRenderer::ResolveFaces() {
  if (m_FacesResolved) return;
  // Set before the search, so a font with none of the wanted faces is probed only once.
  m_FacesResolved = true;
  // The collection's face order differs between releases: read the family names.
  for (int index = 0; index < 16; ++index) {
    TTF_Font* font = TTF_OpenFontIndex(m_DefaultFile.c_str(), 12, index);
    if (!font) break;
    const char* family = TTF_FontFaceFamilyName(font);
    std::string name = family ? family : "";
    TTF_CloseFont(font);
    // A monospaced family can end in the same suffix ("Noto Sans Mono CJK JP") and would otherwise
    // be able to take the place of the proportional face.
    if (name.find("Mono") != std::string::npos) continue;
    for (CjkFace face : {CjkFace::Japanese, CjkFace::Korean, CjkFace::SimplifiedChinese, CjkFace::TraditionalChinese}) {
      std::string suffix = std::string(" ") + CjkFaceSuffix(face);
      // The length test comes first because the subtraction would wrap around for a name shorter
      // than the suffix. The first face found for a tradition is kept.
      if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
          !m_FaceIndex.count(face)) {
        m_FaceIndex[face] = index;
      }
    }
  }
}

int TextRenderer::FaceIndex(CjkFace face) {
  if (!HasFont()) return -1;
  ResolveFaces();
  auto it = m_FaceIndex.find(face);
  return it != m_FaceIndex.end() ? it->second : -1;
}

void TextRenderer::FontFor(const std::string& text, const std::string& fontAsset, std::string& file, int& index) {
  if (!fontAsset.empty()) {
    auto it = m_AssetFonts.find(fontAsset);
    if (it == m_AssetFonts.end()) {
      auto found = Assets::FindFile(fontAsset, {".ttf", ".otf", ".ttc"});
      if (!found) Log::Warning("SDL text: no font file for '" + fontAsset + "'; using the default font");
      // A miss is stored as an empty string, so the search and its warning happen once per asset;
      // later calls fall through to the default font.
      it = m_AssetFonts.emplace(fontAsset, found ? *found : std::string()).first;
    }
    if (!it->second.empty()) {
      file = it->second;
      index = 0;
      return;
    }
  }
  file = m_DefaultFile;
  ResolveFaces();
  auto face = m_FaceIndex.find(ChooseCjkFace(text, m_Language));
  // Face 0 stands in when the font has no face for the tradition, where FaceIndex would report -1.
  index = face != m_FaceIndex.end() ? face->second : 0;
}

TextRenderer::Block* TextRenderer::Layout(const std::string& text, const std::string& file, int index, int size,
                                          float wrapWidth) {
  // Whole pixels let nearly equal widths share a block: 200.2 and 200.9 both wrap at 200.
  int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
  std::string key = file + '\x1f' + std::to_string(index) + '\x1f' + std::to_string(size) + '\x1f' +
                    std::to_string(wrap) + '\x1f' + text;
  if (auto it = m_Blocks.find(key); it != m_Blocks.end()) {
    it->second.lastUsed = m_Frame;
    return &it->second;
  }
  TTF_Font* font = Font(file, index, size);
  if (!font) return nullptr;
  auto measure = [font](const std::string& s) {
    int w = 0, h = 0;
    // A failed measurement counts as width 0, so BreakLines takes that text to fit.
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  };
  Block block;
  block.lineSkip = TTF_FontLineSkip(font);
  block.lastUsed = m_Frame;
  for (const std::string& lineText : BreakLines(text, static_cast<float>(wrap), measure)) {
    Line line;
    // An empty line keeps the font's height and no texture, so it still takes up space in the
    // block.
    line.height = TTF_FontHeight(font);
    if (!lineText.empty()) {
      // White takes on exactly the colour set by the colour mod in Draw. That is why colour is not
      // in the key: the same text in two colours shares its textures.
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lineText.c_str(), SDL_Color{255, 255, 255, 255});
      if (surface) {
        line.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        if (line.texture) {
          SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
          // Drawn at its own size on whole pixels: one texel a pixel, no filtering to pay for.
          SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeNearest);
        }
      }
    }
    block.width = std::max(block.width, line.width);
    block.lines.push_back(line);
  }
  // Done before the insert and limited to blocks not used in this frame, so what has just been
  // drawn keeps its textures.
  if (m_Blocks.size() >= kMaxBlocks) DropBlocks(true);
  // Elements of an unordered_map stay put when it grows, so the pointer holds until DropBlocks
  // erases the block.
  return &m_Blocks.emplace(key, std::move(block)).first->second;
}

// On false, width and height are left untouched. Lines are rendered and cached on the way, so a
// Draw with the same font, size and wrap width reuses them.
bool TextRenderer::Measure(const std::string& text, float fontSizePx, float wrapWidth, int& width, int& height) {
  if (!HasFont()) return false;
  std::string file;
  int index = 0;
  FontFor(text, "", file, index);
  Block* block = Layout(text, file, index, std::clamp(static_cast<int>(std::lround(fontSizePx)), 1, 512), wrapWidth);
  if (!block) return false;
  width = block->width;
  // Counts a full line skip for the last line too, unlike Draw: three lines with skip 20 and
  // height 18 measure 60 here, while Draw aligns them as 58.
  height = block->lineSkip * static_cast<int>(block->lines.size());
  return true;
}

void TextRenderer::Draw(const std::string& text, const std::string& fontAsset, float fontSizePx, int alignment,
                        Color color, SDL_FRect rect) {
  if (text.empty() || fontSizePx < 0.5f || color.a <= 0) return;
  if (!HasFont()) {
    if (!m_ReportedNoFont) Log::Warning("SDL text: no font found (install fonts-noto-cjk); text is not drawn");
    m_ReportedNoFont = true;
    return;
  }
  std::string file;
  int index = 0;
  FontFor(text, fontAsset, file, index);
  int size = std::clamp(static_cast<int>(std::lround(fontSizePx)), 1, 512);
  Block* block = Layout(text, file, index, size, rect.w);
  if (!block) return;
  // The anchors form a three-by-three grid read row by row: 5 gives row 1 and column 2, middle
  // right.
  int row = std::clamp(alignment, 0, 8) / 3;  // 0 upper, 1 middle, 2 lower
  int col = std::clamp(alignment, 0, 8) % 3;  // 0 left, 1 centre, 2 right
  // BreakLines returns at least one line, so size() - 1 does not wrap around.
  float blockHeight = static_cast<float>(block->lineSkip) * static_cast<float>(block->lines.size() - 1) +
                      static_cast<float>(block->lines.empty() ? 0 : block->lines.back().height);
  float y = rect.y;
  // A block taller than the rectangle sticks out evenly and is not clipped: height 58 in a
  // rectangle of 40 starts 9 pixels above it.
  if (row == 1) y = rect.y + (rect.h - blockHeight) * 0.5f;
  if (row == 2) y = rect.y + rect.h - blockHeight;
  auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  for (const Line& line : block->lines) {
    if (line.texture) {
      float x = rect.x;
      if (col == 1) x = rect.x + (rect.w - static_cast<float>(line.width)) * 0.5f;
      if (col == 2) x = rect.x + rect.w - static_cast<float>(line.width);
      // Whole pixels keep the glyphs crisp.
      SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), line.width, line.height};
      // Set before every copy, because the texture is shared and still holds the tint of whichever
      // Draw used it last.
      SDL_SetTextureColorMod(line.texture, to8(color.r), to8(color.g), to8(color.b));
      SDL_SetTextureAlphaMod(line.texture, to8(color.a));
      SDL_RenderCopy(m_Renderer, line.texture, nullptr, &dst);
    }
    // Advances for lines without a texture as well, which leaves the gap of a blank line.
    y += static_cast<float>(block->lineSkip);
  }
}

void TextRenderer::DropBlocks(bool allUnusedThisFrame) {
  std::erase_if(m_Blocks, [&](auto& kv) {
    const Block& block = kv.second;
    // Either way a block used in the current frame stays, since its lastUsed equals m_Frame.
    bool drop = allUnusedThisFrame ? block.lastUsed != m_Frame : block.lastUsed + kUnusedFrames < m_Frame;
    if (!drop) return false;
    // Line has no destructor of its own, so the textures must be released before the block is
    // erased.
    for (const Line& l : block.lines) SDL_DestroyTexture(l.texture);
    return true;
  });
}

void TextRenderer::EndFrame() {
  // Ages are judged against the frame just drawn, then the counter moves on. If it never moved,
  // every block would count as used in this frame and none would be freed.
  DropBlocks(false);
  ++m_Frame;
}

}  // namespace wr
