#pragma once
// One hint record of a stage and the reader of a stage's hint file (an XML text resource).

#include <cstdint>
#include <string>
#include <vector>

namespace wr {

struct HintData {
  int32_t m_CheckPoint = 0;
  std::string m_Hint1;
  std::string m_Hint2;
  std::string m_Hint3;
};

// Reads every "HintData" element of the document, in document order, into `out` (appending).
// Returns false with a reason in `fault` when the text is not well-formed XML or a check point is
// not an integer; the records read before the fault stay in `out`.
bool ParseHintData(const std::string& text, std::vector<HintData>& out, std::string* fault = nullptr);

// "Text/HintStage" + the stage number, at least two digits.
std::string HintResourcePath(int stageNo);

}  // namespace wr
