#include "platform/json_reader.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace wr {

namespace {

using Json = nlohmann::json;

class PlainJsonReader {
 public:
  PlainJsonReader(const std::string& text, int maxDepth)
      : m_At(text.data()), m_End(text.data() + text.size()), m_MaxDepth(maxDepth) {}

  bool Read(Json& doc) {
    // A byte order mark is the full parser's to skip.
    if (m_End - m_At >= 3 && static_cast<unsigned char>(m_At[0]) == 0xEF) return false;
    SkipSpace();
    if (!Value(doc, 0)) return false;
    SkipSpace();
    return m_At == m_End;
  }

 private:
  void SkipSpace() {
    while (m_At < m_End && (*m_At == ' ' || *m_At == '\n' || *m_At == '\r' || *m_At == '\t')) ++m_At;
  }

  // Steps over `c` when it comes next.
  bool Take(char c) {
    if (m_At == m_End || *m_At != c) return false;
    ++m_At;
    return true;
  }

  bool Literal(const char* word, size_t length) {
    if (static_cast<size_t>(m_End - m_At) < length || std::char_traits<char>::compare(m_At, word, length) != 0) return false;
    m_At += length;
    return true;
  }

  // `depth`: the containers open around this value.
  bool Value(Json& out, int depth) {
    if (depth > m_MaxDepth || m_At == m_End) return false;
    switch (*m_At) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        out = true;
        return Literal("true", 4);
      case 'f':
        out = false;
        return Literal("false", 5);
      case 'n':
        out = nullptr;
        return Literal("null", 4);
      default: return Number(out);
    }
  }

  bool Object(Json& out, int depth) {
    ++m_At;
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    SkipSpace();
    if (Take('}')) return true;
    std::string key;
    while (true) {
      if (depth + 1 > m_MaxDepth || m_At == m_End || *m_At != '"' || !String(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      // A key given twice keeps its last value, as the full parser's document does.
      if (!Value(members[key], depth + 1)) return false;
      SkipSpace();
      if (Take('}')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  bool Array(Json& out, int depth) {
    ++m_At;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    SkipSpace();
    if (Take(']')) return true;
    while (true) {
      items.emplace_back();
      if (!Value(items.back(), depth + 1)) return false;
      SkipSpace();
      if (Take(']')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  // One UTF-8 sequence from m_At (its lead byte not ASCII), as the full parser accepts them.
  bool Utf8Sequence() {
    const auto lead = static_cast<unsigned char>(*m_At);
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (m_End - m_At <= more) return false;
    for (int i = 1; i <= more; ++i) {
      const auto c = static_cast<unsigned char>(m_At[i]);
      if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
    }
    m_At += 1 + more;
    return true;
  }

  bool String(std::string& out) {
    ++m_At;
    out.clear();
    const char* run = m_At;  // the start of bytes taken as they are
    while (m_At < m_End) {
      const auto c = static_cast<unsigned char>(*m_At);
      if (c == '"') {
        out.append(run, m_At);
        ++m_At;
        return true;
      }
      if (c < 0x20) return false;
      if (c < 0x80 && c != '\\') {
        ++m_At;
        continue;
      }
      if (c >= 0x80) {
        if (!Utf8Sequence()) return false;
        continue;
      }
      out.append(run, m_At);
      if (++m_At == m_End) return false;
      switch (*m_At) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u (and any fault): the full parser's
      }
      run = ++m_At;
    }
    return false;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: an integer as the full parser types it (signed
  // when negative, unsigned otherwise), anything else a double.
  bool Number(Json& out) {
    const char* start = m_At;
    const char* p = m_At;
    if (p < m_End && *p == '-') ++p;
    if (p == m_End || !IsDigit(*p)) return false;
    if (*p == '0') {
      ++p;
    } else {
      while (p < m_End && IsDigit(*p)) ++p;
    }
    bool integer = true;
    if (p < m_End && *p == '.') {
      integer = false;
      if (++p == m_End || !IsDigit(*p)) return false;
      while (p < m_End && IsDigit(*p)) ++p;
    }
    if (p < m_End && (*p == 'e' || *p == 'E')) {
      integer = false;
      ++p;
      if (p < m_End && (*p == '+' || *p == '-')) ++p;
      if (p == m_End || !IsDigit(*p)) return false;
      while (p < m_End && IsDigit(*p)) ++p;
    }
    m_At = p;
    if (integer && *start == '-') {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || end != p) return false;
      out = v;
      return true;
    }
    if (integer) {
      uint64_t v = 0;
      auto [end, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || end != p) return false;
      out = v;
      return true;
    }
    // As the full parser reads a double: strtod on the text with the locale's decimal point (the
    // same rounding, underflow to zero included); past the double range it is a fault.
    char digits[64];
    const size_t length = static_cast<size_t>(p - start);
    if (length >= sizeof digits) return false;
    const char point = DecimalPoint();
    for (size_t i = 0; i < length; ++i) digits[i] = start[i] == '.' ? point : start[i];
    digits[length] = '\0';
    char* end = nullptr;
    const double v = std::strtod(digits, &end);
    if (end != digits + length || !std::isfinite(v)) return false;
    out = v;
    return true;
  }

  static char DecimalPoint() {
    const lconv* conventions = std::localeconv();
    return conventions && conventions->decimal_point && *conventions->decimal_point ? *conventions->decimal_point : '.';
  }

  const char* m_At;
  const char* m_End;
  int m_MaxDepth;
};

}  // namespace

bool ReadPlainJson(const std::string& text, nlohmann::json& doc, int maxDepth) {
  PlainJsonReader reader(text, maxDepth);
  if (reader.Read(doc)) return true;
  doc = nullptr;
  return false;
}

}  // namespace wr
