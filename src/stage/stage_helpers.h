#pragma once
// Small helpers shared by the stage objects: list activation, effect playback and the
// missing-entry warning every list with required entries gives.

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr::stage {

// Sets every present entry active or inactive, in list order; returns how many entries were empty.
int SetActiveAll(const std::vector<Ref<GameObject>>& list, bool active);

// Like SetActiveAll for a list whose entries must be present: an empty entry is skipped with a
// warning naming the component, its object and the list.
void SetActiveRequired(const Component& owner, const char* listName, const std::vector<Ref<GameObject>>& list,
                       bool active);

// "<Type> on <object>: <text>" as a warning.
void Warn(const Component& owner, const std::string& text);

// Plays an effect through the sound manager with no fade-in. An empty clip plays nothing and
// does not even look the sound manager up.
void PlaySE(const AudioClipRef& clip);
// The item pick-up effect.
void PlayGetItemSE();

}  // namespace wr::stage
