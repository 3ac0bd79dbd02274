#pragma once
// The display language: chosen once per run from the device's locale tag.

#include <string>

#include "state/common_data.h"

namespace wr {

// "ja", "ja_JP", "zh-Hant", "zh_TW", "ko-KR", ... ; anything unknown is English.
CommonData::eLANG_LIST LanguageFromLocale(const std::string& tag);
// "Language/ja/" and so on; empty for a value outside the list.
std::string LanguageFolderName(CommonData::eLANG_LIST lang);

}  // namespace wr
