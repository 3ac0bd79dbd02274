#pragma once
// MainStage01: the host of every stage scene (the same component in each). Makes sure the state
// object exists, loads the stage's hint texts, fits the camera, starts the music and the ambient
// loop, gives the item bar the stage's piece count, fades in and shows or hides the tutorial.

#include <cstdint>

#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class CommonData;
class ItemManager;

class MainStage01 : public Component {
 public:
  AudioClipRef m_StartBGM;     // may be empty
  AudioClipRef m_StartLoopSe;  // may be empty; looped on the second music channel
  int32_t m_PieceMax = 0;

  Ref<CommonData> m_CommonData;
  Ref<ItemManager> m_ItemManager;  // may be absent

  // The stage number the host settled on (1 to 6; 0 when it could not tell).
  int StageNo() const { return m_StageNo; }

  // The stage number in the last two characters of an object name, or 0 when they are not digits.
  static int StageNoFromName(const std::string& name);

 protected:
  void Awake() override;
  void Start() override;

 private:
  int m_StageNo = 0;
};

}  // namespace wr
