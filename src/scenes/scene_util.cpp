/*
 * Wraps the lookups and empty checks that scene controllers need around the state object, its fade
 * board and option button, the sound manager and door animators. An empty reference passed in
 * counts as nothing to do or nothing running, so calls can be nested, as in
 * FadeIdle(FadeBoardOf(common)), without a check in between.
 */
#include "scenes/scene_util.h"

#include "audio/sound_manager.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "state/common_data.h"

namespace wr {

Ref<CommonData> FindOrCreateCommonData(const std::string& who, bool* created) {
  if (created) *created = false;
  if (Ref<CommonData> common = CommonData::FindCommon()) return common;
  Ref<GameObject> tmpl = Resources::LoadPrefab("Prefabs/CommonData");
  if (!tmpl) {
    Log::Warning(who + ": no object tagged \"Common\" and no template \"Prefabs/CommonData\"");
    return {};
  }
  Ref<GameObject> obj = Instantiate(tmpl);
  // Set before the component is looked up, so it can be true while the returned reference is
  // empty; callers test the reference first.
  if (created) *created = true;
  Ref<CommonData> common = obj ? obj->GetComponent<CommonData>() : Ref<CommonData>();
  if (!common) Log::Warning(who + ": the template \"Prefabs/CommonData\" has no CommonData");
  return common;
}

Ref<FadeBoard> FadeBoardOf(const Ref<CommonData>& common) {
  return common ? common->GetFadeBoard() : Ref<FadeBoard>();
}

bool FadeIdle(const Ref<FadeBoard>& board) { return !board || board->GetState() == FadeBoard::eSTEP_LIST::NONE; }

void SetActiveIf(const Ref<GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

void ShowOptionButton(const Ref<CommonData>& common, bool shown) {
  if (common && common->m_OptionButton) common->m_OptionButton->Owner().SetActive(shown);
}

void PlaySEIf(const AudioClipRef& clip) {
  if (!clip) return;
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlaySE(clip, 0);
}

void PlayBGMIf(const AudioClipRef& clip, bool loop) {
  if (!clip) return;
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayBGM(clip, 0, loop);
}

void StopBGMIf(float fadeoutTime) {
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->StopBGM(fadeoutTime);
}

void ShakeLocked(const Ref<GameObject>& door) {
  if (!door) return;
  Ref<Animator> anim = door->GetComponent<Animator>();
  // The parameter is tested first, so a door whose animator serves some other purpose is left
  // alone.
  if (anim && anim->HasParameter("LockedTrigger")) anim->SetTrigger("LockedTrigger");
}

}  // namespace wr
