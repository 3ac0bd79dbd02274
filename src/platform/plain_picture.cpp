#include "platform/plain_picture.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>

namespace wr {

namespace {
constexpr size_t kMaxPlainFileBytes = 1024;

void SkipSpace(const std::string& s, size_t& i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}

// Reads `<name a="v" ...>` or `<name .../>` at i; false when the markup is not that simple form.
bool ReadTag(const std::string& s, size_t& i, std::string& name, std::map<std::string, std::string>& attrs,
             bool& selfClosing) {
  SkipSpace(s, i);
  if (i >= s.size() || s[i] != '<') return false;
  size_t start = ++i;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == ':')) ++i;
  name = s.substr(start, i - start);
  if (name.empty()) return false;
  attrs.clear();
  for (;;) {
    SkipSpace(s, i);
    if (i >= s.size()) return false;
    if (s[i] == '>') {
      ++i;
      selfClosing = false;
      return true;
    }
    if (s.compare(i, 2, "/>") == 0) {
      i += 2;
      selfClosing = true;
      return true;
    }
    size_t keyStart = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-' || s[i] == ':')) ++i;
    std::string key = s.substr(keyStart, i - keyStart);
    SkipSpace(s, i);
    if (key.empty() || i >= s.size() || s[i] != '=') return false;
    ++i;
    SkipSpace(s, i);
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return false;
    char quote = s[i++];
    size_t end = s.find(quote, i);
    if (end == std::string::npos) return false;
    if (!attrs.emplace(key, s.substr(i, end - i)).second) return false;  // a repeated attribute
    i = end + 1;
  }
}

bool Number(const std::string& text, double& out) {
  // A stream, not from_chars: the browser build's C++ library reads no floating point that way.
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> std::noskipws >> out;
  return !text.empty() && !in.fail() && in.eof() && std::isfinite(out);
}

bool HexColour(const std::string& text, Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  int v[3];
  for (int k = 0; k < 3; ++k) {
    auto [ptr, ec] = std::from_chars(text.data() + 1 + 2 * k, text.data() + 3 + 2 * k, v[k], 16);
    if (ec != std::errc() || ptr != text.data() + 3 + 2 * k) return false;
  }
  out = Color(static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f, static_cast<float>(v[2]) / 255.0f, 1);
  return true;
}

// The canvas of the root tag: its view box "0 0 W H" (and width and height, when given, the same).
bool Canvas(const std::map<std::string, std::string>& svg, double& w, double& h) {
  for (const auto& [key, value] : svg) {
    if (key != "xmlns" && key != "width" && key != "height" && key != "viewBox") return false;
  }
  auto box = svg.find("viewBox");
  if (box == svg.end()) return false;
  std::istringstream in(box->second);
  double x = 0, y = 0;
  if (!(in >> x >> y >> w >> h) || x != 0 || y != 0 || w <= 0 || h <= 0) return false;
  std::string rest;
  if (in >> rest) return false;
  double side = 0;
  if (auto it = svg.find("width"); it != svg.end() && (!Number(it->second, side) || side != w)) return false;
  if (auto it = svg.find("height"); it != svg.end() && (!Number(it->second, side) || side != h)) return false;
  return true;
}
}  // namespace

std::optional<Color> PlainSvgColour(const std::string& text) {
  size_t i = 0;
  std::string name;
  std::map<std::string, std::string> svg, rect;
  bool selfClosing = false;
  double w = 0, h = 0;
  if (!ReadTag(text, i, name, svg, selfClosing) || name != "svg" || selfClosing || !Canvas(svg, w, h)) return std::nullopt;
  if (!ReadTag(text, i, name, rect, selfClosing) || name != "rect" || !selfClosing) return std::nullopt;
  SkipSpace(text, i);
  if (text.compare(i, 6, "</svg>") != 0) return std::nullopt;
  i += 6;
  SkipSpace(text, i);
  if (i != text.size()) return std::nullopt;
  // The rectangle names where it lies and what fills it, and nothing else (no stroke, no corners).
  double x = -1, y = -1, rw = 0, rh = 0, opacity = 1;
  Color colour;
  for (const auto& [key, value] : rect) {
    bool ok = key == "x"         ? Number(value, x)
              : key == "y"       ? Number(value, y)
              : key == "width"   ? Number(value, rw)
              : key == "height"  ? Number(value, rh)
              : key == "fill"    ? HexColour(value, colour)
              : key == "opacity" ? Number(value, opacity) && opacity >= 0 && opacity <= 1
                                 : false;
    if (!ok) return std::nullopt;
  }
  if (!rect.count("fill") || x != 0 || y != 0 || rw != w || rh != h) return std::nullopt;
  colour.a = static_cast<float>(opacity);
  return colour;
}

std::optional<Color> PlainSvgFileColour(const std::string& file) {
  // Read up to one byte past the limit rather than trust the file's size: in the browser a file
  // fetched on first open shows no size before it.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(kMaxPlainFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxPlainFileBytes) return std::nullopt;
  return PlainSvgColour(text);
}

}  // namespace wr
