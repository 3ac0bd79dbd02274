#pragma once
// BgChanger: one per stage scene; switches the active room view with a dip through black on the
// shared fade board, instantly, or by growing the new view out of a point. Touch events, watchers
// and puzzles ignore taps while IsChange().

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/types.h"

namespace wr {

class CommonData;
class FadeBoard;

class BgChanger : public Component {
 public:
  enum class eSTEP_LIST : int32_t {
    NONE = 0,
    FADEOUT = 1,
    WAIT = 2,
    FADEIN = 3,
    SCALE_START = 4,
    SCALE_WAIT = 5,
    SCALE_END = 6
  };

  // Authored: the stage's views; the first is taken as the active one at start.
  std::vector<Ref<GameObject>> m_BgList;

  // Run time.
  Ref<GameObject> m_NowBg;
  Ref<GameObject> m_NextBg;
  float m_Time = 0;
  float m_DefaultScale = 0;
  Vector3 m_StartPos;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;  // read by others to know whether a change runs
  Ref<CommonData> m_CommonData;
  std::vector<Ref<GameObject>> m_VisibleList;    // activated at the black point
  std::vector<Ref<GameObject>> m_InvisibleList;  // deactivated at the black point

  // Fade change; a request for the active view is ignored (the lists too).
  void Change(const Ref<GameObject>& obj, const std::vector<Ref<GameObject>>& visibleList,
              const std::vector<Ref<GameObject>>& invisibleList);
  void Change(const Ref<GameObject>& obj) { Change(obj, {}, {}); }
  // Swap at once.
  void InstantChange(const Ref<GameObject>& obj);
  // Grow change.
  void ScaleChange(const Ref<GameObject>& obj);
  bool IsChange() const { return m_eStep != eSTEP_LIST::NONE; }
  // Development aid: grow change to the seventh view.
  void Test();

  float ScaleTime() const { return m_ScaleTime; }
  float FadeTime() const { return m_FadeTime; }
  float WaitTime() const { return m_WaitTime; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // The game-wide fade board, or none.
  Ref<FadeBoard> Board() const;
  // True when there is no board or it is not fading.
  bool FadeBoardIdle() const;

  float m_ScaleTime = 0.5f;  // seconds of the grow change
  float m_FadeTime = 0.08f;  // seconds of each half of the fade change
  float m_WaitTime = 0.05f;  // seconds at full black
};

}  // namespace wr
