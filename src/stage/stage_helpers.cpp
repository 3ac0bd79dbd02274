/*
 * Switches lists of objects on or off while stepping over empty entries, and reports those entries
 * as a warning where the caller asks for it; the sound functions do nothing when there is no sound
 * manager.
 */
#include "stage/stage_helpers.h"

#include "audio/sound_manager.h"
#include "platform/log.h"

namespace wr::stage {

int SetActiveAll(const std::vector<Ref<GameObject>>& list, bool active) {
  int missing = 0;
  for (const Ref<GameObject>& obj : list) {
    if (obj) {
      obj->SetActive(active);
    } else {
      ++missing;
    }
  }
  return missing;
}

void SetActiveRequired(const Component& owner, const char* listName, const std::vector<Ref<GameObject>>& list,
                       bool active) {
  int missing = SetActiveAll(list, active);
  // By now the present entries have been switched, so a gap in the list costs a warning but does
  // not hold back the others.
  if (missing > 0) Warn(owner, std::string(listName) + " has " + std::to_string(missing) + " empty entries");
}

void Warn(const Component& owner, const std::string& text) {
  Ref<GameObject> obj = owner.gameObject();
  Log::Warning(owner.TypeName() + " on " + (obj ? obj->Name() : std::string("?")) + ": " + text);
}

void PlaySE(const AudioClipRef& clip) {
  if (!clip) return;
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlaySE(clip, 0.0f);
}

void PlayGetItemSE() {
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlaySE(SoundManager::eTYPE::GET_ITEM, 0.0f);
}

}  // namespace wr::stage
