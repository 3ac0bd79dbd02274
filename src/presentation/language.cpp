/*
 * Turns a device locale tag into one of five display languages, maps that language to its resource
 * folder, and swaps pictures on scene objects for the ones in that folder. A tag is first cut into
 * lower-case parts; the first part picks the language, and only Chinese looks at the later ones to
 * pick a script. The CommonData methods build a resource name from the folder for m_eLang, the
 * caller's path and the name of the sprite now shown, so a translated picture must carry the same
 * name as the one it replaces.
 */
#include "presentation/language.h"

#include <cctype>
#include <vector>

namespace wr {

namespace {
using Lang = CommonData::eLANG_LIST;

// Dashes and underscores both separate, so "zh-Hant_TW.UTF-8" gives "zh", "hant" and "tw". The
// last part is pushed after the loop, even when empty, so the result has at least one entry and
// front() is valid for an empty tag.
std::vector<std::string> LocaleParts(const std::string& tag) {
  std::string clean;
  for (char c : tag) {
    if (c == '.' || c == '@') break;  // encoding and modifier ("zh_TW.UTF-8", "ja_JP@euro")
    clean += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  std::vector<std::string> parts;
  std::string part;
  for (char c : clean) {
    if (c == '_') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

Lang ChineseVariant(const std::vector<std::string>& parts) {
  // A script subtag decides before a region: "zh-Hans-HK" is simplified.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "hant") return Lang::CHINA_HAN;
    if (parts[i] == "hans") return Lang::CHINA_KAN;
  }
  // With no script given the region decides: "zh_TW" is traditional, while "zh_CN" and plain "zh"
  // fall through to simplified.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Lang::CHINA_HAN;
  }
  return Lang::CHINA_KAN;
}
}  // namespace

CommonData::eLANG_LIST LanguageFromLocale(const std::string& tag) {
  std::vector<std::string> parts = LocaleParts(tag);
  const std::string& lang = parts.front();
  if (lang == "zh" || lang == "chinese") return ChineseVariant(parts);
  if (lang == "chinesesimplified") return Lang::CHINA_KAN;
  if (lang == "chinesetraditional") return Lang::CHINA_HAN;
  if (lang == "ja" || lang == "japanese") return Lang::JAPANESE;
  if (lang == "ko" || lang == "korean") return Lang::HANGUL;
  return Lang::ENGLISH;
}

std::string LanguageFolderName(CommonData::eLANG_LIST lang) {
  switch (lang) {
    case Lang::JAPANESE: return "Language/ja/";
    case Lang::ENGLISH: return "Language/en/";
    case Lang::CHINA_KAN: return "Language/ch_kan/";
    case Lang::CHINA_HAN: return "Language/ch_han/";
    case Lang::HANGUL: return "Language/ko/";
  }
  return "";
}

}  // namespace wr

// ---------------------------------------------------------------- localised pictures

#include "platform/log.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace wr {

std::string CommonData::GetLanguageFolderName() const { return LanguageFolderName(m_eLang); }

void CommonData::ChangeButtonTex(const std::string& path, const Ref<GameObject>& obj) {
  if (!obj) {
    Log::Warning("CommonData: ChangeButtonTex(\"" + path + "\") without an object; skipped");
    return;
  }
  // No separator is added between the path and the picture name, so a path that names a folder has
  // to end in one.
  std::string folder = GetLanguageFolderName() + path;
  // Hidden dialogs localise their buttons before they are shown, so inactive parts count.
  Ref<Image> image = obj->GetComponentInChildren<Image>(true);
  Ref<Button> button = obj->GetComponentInChildren<Button>(true);
  if (image && image->sprite) {
    std::string resource = folder + image->sprite->name;
    image->sprite = Resources::LoadSprite(resource);
    if (!image->sprite) Log::Warning("CommonData: ChangeButtonTex on " + obj->Name() + ": no picture \"" + resource + "\"");
  } else {
    Log::Warning("CommonData: ChangeButtonTex on " + obj->Name() + ": no image with a picture; skipped");
  }
  // The pressed face is optional: a button without one is passed over with no warning, unlike a
  // missing image above.
  if (button && button->pressedSprite) {
    std::string resource = folder + button->pressedSprite->name;
    button->pressedSprite = Resources::LoadSprite(resource);
    if (!button->pressedSprite) {
      Log::Warning("CommonData: ChangeButtonTex on " + obj->Name() + ": no picture \"" + resource + "\"");
    }
  }
}

void CommonData::ChangeSpriteTex(const std::string& path, const Ref<GameObject>& obj) {
  if (!obj) {
    Log::Warning("CommonData: ChangeSpriteTex(\"" + path + "\") without an object; skipped");
    return;
  }
  Ref<SpriteRenderer> renderer = obj->GetComponentInChildren<SpriteRenderer>(true);
  if (!renderer || !renderer->sprite) {
    Log::Warning("CommonData: ChangeSpriteTex on " + obj->Name() + ": no sprite renderer with a picture; skipped");
    return;
  }
  std::string resource = GetLanguageFolderName() + path + renderer->sprite->name;
  renderer->sprite = Resources::LoadSprite(resource);
  if (!renderer->sprite) Log::Warning("CommonData: ChangeSpriteTex on " + obj->Name() + ": no picture \"" + resource + "\"");
}

}  // namespace wr
