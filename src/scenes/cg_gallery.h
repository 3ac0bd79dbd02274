#pragma once
// CGGallery: the picture gallery. Fifteen tap areas replay the stories, the ending and the
// all-clear scene, or lead home. The scene change records the gallery as the previous scene, so
// the scenes it opens come back to it.

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/pointer.h"
#include "state/common_data.h"

namespace wr {

class FadeBoard;

class CGGallery : public Component, public IPointerClick {
 public:
  enum class eSTEP_LIST : int32_t { NONE = 0, FADEIN = 1, FADEWAIT = 2, KEYWAIT = 3, FADEOUT = 4, CHANGE_SCENE = 5 };
  enum class eCOL_LIST : int32_t {
    STAGE01 = 0,
    STAGE02 = 1,
    STAGE03 = 2,
    STAGE04 = 3,
    STAGE05 = 4,
    STAGE06 = 5,
    STAGE01_EX = 6,
    STAGE02_EX = 7,
    STAGE03_EX = 8,
    STAGE04_EX = 9,
    STAGE05_EX = 10,
    STAGE06_EX = 11,
    ENDING = 12,
    ALLCLEAR = 13,
    BACK = 14,
  };

  std::vector<Ref<GameObject>> m_ColList;
  float m_FadeTime = 1.0f;
  float m_EndFadeTime = 0;
  AudioClipRef m_StartBGM;

  Ref<CommonData> m_CommonData;
  Ref<FadeBoard> m_FadeBoard;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  CommonData::eSCENE_LIST m_eNextScene = CommonData::eSCENE_LIST::HOME;

  // The scene an entry opens.
  static CommonData::eSCENE_LIST SceneOf(eCOL_LIST entry);

  void OnTap(const Ref<GameObject>& tapped);
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace wr
