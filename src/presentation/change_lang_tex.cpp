#include "presentation/change_lang_tex.h"

#include "platform/reflection.h"
#include "platform/sprite_renderer.h"
#include "state/common_data.h"

namespace wr {

void ChangeLangTex::Start() {
  Ref<CommonData> common = CommonData::FindCommon();
  if (!common) {
    Log::Warning("ChangeLangTex on " + Owner().Name() + ": no state object tagged \"Common\"; picture kept");
    return;
  }
  if (common->m_eLang == CommonData::eLANG_LIST::JAPANESE) return;
  Ref<SpriteRenderer> renderer = GetComponentInChildren<SpriteRenderer>();
  if (!renderer || !renderer->sprite) return;
  // One backslash: the resource store reads it as a folder separator on every platform.
  SpriteRef replacement = Resources::LoadSprite(common->GetLanguageFolderName() + m_TexPath + "\\" + renderer->sprite->name);
  if (replacement) renderer->sprite = replacement;
}

WR_REGISTER_COMPONENT(ChangeLangTex) {
  t.Base<Component>();
  t.Field("m_TexPath", &ChangeLangTex::m_TexPath);
}

}  // namespace wr
