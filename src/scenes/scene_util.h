#pragma once
// Small helpers the scene controllers share.

#include <string>

#include "platform/assets.h"
#include "platform/game_object.h"

namespace wr {

class CommonData;
class FadeBoard;

// The state object on the object tagged "Common"; when there is none, one is made from the
// template "Prefabs/CommonData". Empty (with a warning naming `who`) if the template is missing.
Ref<CommonData> FindOrCreateCommonData(const std::string& who, bool* created = nullptr);

// The state object's fade board, or empty.
Ref<FadeBoard> FadeBoardOf(const Ref<CommonData>& common);
// True when there is no fade board or it is idle.
bool FadeIdle(const Ref<FadeBoard>& board);

// Shows or hides the object (nothing when empty).
void SetActiveIf(const Ref<GameObject>& obj, bool active);
// Shows the state object's option button.
void ShowOptionButton(const Ref<CommonData>& common, bool shown);

// Sound manager calls that do nothing without a sound manager or a clip.
void PlaySEIf(const AudioClipRef& clip);
void PlayBGMIf(const AudioClipRef& clip, bool loop);
void StopBGMIf(float fadeoutTime);

// A locked door's answer to a tap besides its sound: a short shake, played by the animator on the
// door's own object through its "LockedTrigger". Nothing when the door has no such animator, and
// taps are never held up by it.
void ShakeLocked(const Ref<GameObject>& door);

}  // namespace wr
