/*
 * Closes the open component with the highest back key order, and keeps the frame, the engine and
 * the answer so that further calls in that frame repeat the answer instead of closing the next one
 * down.
 */
#include "dialogs/back_key.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/world.h"

namespace wr {

namespace {
const Engine* g_LastEngine = nullptr;
long g_LastFrame = -1;
bool g_LastResult = false;
}  // namespace

bool BackKey::CloseTopmost() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return false;
  if (Time::frameCount() == g_LastFrame && Engine::Current() == g_LastEngine) return g_LastResult;
  g_LastFrame = Time::frameCount();
  g_LastEngine = Engine::Current();
  // Reset before the search, so the early returns below leave false, not an older press's answer,
  // for this frame.
  g_LastResult = false;
  World* world = World::CurrentOrNull();
  if (!world) return false;
  IBackKey* topmost = nullptr;
  for (const Ref<Component>& c : world->FindObjectsOfType<Component>()) {
    auto* target = c ? dynamic_cast<IBackKey*>(c.Get()) : nullptr;
    if (!target || !c->IsActiveAndEnabled() || !target->IsBackKeyOpen()) continue;
    if (!topmost || target->BackKeyOrder() > topmost->BackKeyOrder()) topmost = target;
  }
  if (!topmost) return false;
  topmost->OnBackKey();
  g_LastResult = true;
  return true;
}

}  // namespace wr
