/*
 * Turns a hint document into HintData records and builds a stage's hint resource path.
 * ParseHintData walks the elements and hands check point text to ParseCheckPoint, whose failure
 * ends the whole read, while the hint texts are taken as they are. Child elements with other names
 * are skipped, and a missing child leaves its field at the default.
 */
#include "content/hint_data.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/reflection.h"
#include "platform/xml.h"

namespace wr {

namespace {
bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A decimal integer, optionally signed, white space around it allowed; 32-bit range.
bool ParseCheckPoint(const std::string& text, int32_t& out) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsXmlSpace(text[begin])) ++begin;
  while (end > begin && IsXmlSpace(text[end - 1])) --end;
  std::string digits = text.substr(begin, end - begin);
  size_t i = 0;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) ++i;
  // Blank text and a lone sign both end here, since no digit is left.
  if (i == digits.size()) return false;
  for (size_t k = i; k < digits.size(); ++k) {
    if (digits[k] < '0' || digits[k] > '9') return false;
  }
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  long long value = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}
}  // namespace

std::string HintResourcePath(int stageNo) {
  // Widened before negating, because the lowest int has no positive counterpart. Stage 7 gives
  // "Text/HintStage07" and -3 gives "Text/HintStage-03".
  std::string digits = std::to_string(stageNo < 0 ? -static_cast<long long>(stageNo) : stageNo);
  if (digits.size() < 2) digits = "0" + digits;
  return std::string("Text/HintStage") + (stageNo < 0 ? "-" : "") + digits;
}

bool ParseHintData(const std::string& text, std::vector<HintData>& out, std::string* fault) {
  XmlDocument doc;
  std::string error;
  if (!doc.Parse(text, &error)) {
    if (fault) *fault = "not well-formed XML (" + error + ")";
    return false;
  }
  for (const XmlElement& element : doc.ElementsByName("HintData")) {
    HintData hint;
    for (const XmlElement& child : element.Children()) {
      std::string name = child.Name();
      if (name == "m_CheckPoint") {
        std::string value = child.Text();
        if (!ParseCheckPoint(value, hint.m_CheckPoint)) {
          if (fault) *fault = "check point \"" + value + "\" is not an integer";
          return false;
        }
      } else if (name == "m_Hint1") {
        hint.m_Hint1 = child.Text();
      } else if (name == "m_Hint2") {
        hint.m_Hint2 = child.Text();
      } else if (name == "m_Hint3") {
        hint.m_Hint3 = child.Text();
      }
    }
    // Added after its children are read, so a record with a bad check point does not reach `out`.
    out.push_back(std::move(hint));
  }
  return true;
}

WR_REGISTER_STRUCT(HintData) {
  t.Field("m_CheckPoint", &HintData::m_CheckPoint);
  t.Field("m_Hint1", &HintData::m_Hint1);
  t.Field("m_Hint2", &HintData::m_Hint2);
  t.Field("m_Hint3", &HintData::m_Hint3);
}

}  // namespace wr
