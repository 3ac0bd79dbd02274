#pragma once
// CheckNumber: watches a row of dials for a combination; on a match it locks the dials, celebrates,
// waits, optionally switches the background and updates parts. Fires at most once.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/authored_event.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace wr {

class BgChanger;
class TouchChangeTex;

class CheckNumber : public Component {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, CHECK = 1, WAIT = 2, CHANGE_BG = 3, END = 4, MAX = 5 };
  enum class eBGCHANGE_TYPE_LIST : int32_t { FADE = 0, INSTANT = 1 };

  // Authored.
  std::vector<Ref<TouchChangeTex>> m_CheckScript;  // dials, most significant digit first
  int32_t m_InitNo = 0;                            // one decimal digit per dial
  int64_t m_AnsNo = 0;                             // one decimal digit per dial
  Ref<GameObject> m_ChangeBg;
  eBGCHANGE_TYPE_LIST m_eBGChangeType = eBGCHANGE_TYPE_LIST::FADE;
  float m_WaitTime = 1;  // seconds between success and the switch
  std::vector<Ref<GameObject>> m_SucInvalidList;
  std::vector<Ref<GameObject>> m_ErasePartObj;
  std::vector<Ref<GameObject>> m_VisiblePartObj;
  bool m_bChangeReset = false;  // reset the dials whenever the watcher becomes inactive
  AudioClipRef m_SucSe;
  AudioClipRef m_ChangeSe;
  AuthoredEvent m_Events;
  Ref<BgChanger> m_BgChanger;  // looked up at start when not set

  // Run time.
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;

  // Sets the dials from m_InitNo, last dial first.
  void ResetNo();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool IsAnswer() const;
};

}  // namespace wr
