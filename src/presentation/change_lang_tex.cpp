#include "presentation/change_lang_tex.h"
#include "solver/solve_rule.h"

#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "state/common_data.h"

namespace wr {

void ChangeLangTex::Start() {
  Ref<CommonData> common = CommonData::FindCommon();
  if (!common) {
    Log::Warning("ChangeLangTex on " + Owner().Name() + ": no state object tagged \"Common\"; picture kept");
    return;
  }
  if (common->m_eLang == CommonData::eLANG_LIST::JAPANESE) return;
  // One backslash: the resource store reads it as a folder separator on every platform.
  const std::string folder = common->GetLanguageFolderName() + m_TexPath + "\\";
  auto swap = [&](SpriteRef& sprite) {
    if (!sprite) return;
    if (SpriteRef replacement = Resources::LoadSprite(folder + sprite->name)) sprite = replacement;
  };
  if (Ref<SpriteRenderer> renderer = GetComponentInChildren<SpriteRenderer>()) {
    swap(renderer->sprite);
    return;
  }
  // A UI button: its face and its pressed face.
  if (Ref<Image> image = GetComponent<Image>()) swap(image->sprite);
  if (Ref<Button> button = GetComponent<Button>()) swap(button->pressedSprite);
}

// Stage solver: Pictures per language.
WR_SOLVE_INERT(ChangeLangTex);

WR_REGISTER_COMPONENT(ChangeLangTex) {
  t.Localises([](const ChangeLangTex& c, LocalisedObjects& objects) { objects.Add(c.gameObject()); });
  t.Base<Component>();
  t.Field("m_TexPath", &ChangeLangTex::m_TexPath);
}

}  // namespace wr
