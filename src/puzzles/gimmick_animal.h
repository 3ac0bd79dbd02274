#pragma once
// GimmickAnimal: a rabbit, a frog and a duck, each pushed by a tap. A push counts only while the
// animal is not in its busy animation state. Solved when each was pushed exactly its answer
// number of times; leaving the view sets the counts back to 0.

#include "platform/pointer.h"
#include "puzzles/gimmick_base.h"

namespace wr {

class Animator;

class GimmickAnimal : public GimmickBase, public IPointerClick {
 public:
  // Authored. Each controller's object is the animal's tap target.
  Ref<Animator> m_RabitAnimator;
  Ref<Animator> m_FrogAnimator;
  Ref<Animator> m_DuckAnimator;
  int m_AnsRabit = 0;
  int m_AnsFrog = 0;
  int m_AnsDuck = 0;
  AudioClipRef m_PushSe;

  // Run time.
  int m_RabitCnt = 0;
  int m_FrogCnt = 0;
  int m_DuckCnt = 0;
  // Hashes of the busy states' full paths.
  int m_RabitState = 0;
  int m_FrogState = 0;
  int m_DuckState = 0;

  static constexpr const char* RABIT_BUSY_STATE = "Base Layer.an_stg03_04_key_a";
  static constexpr const char* FROG_BUSY_STATE = "Base Layer.an_stg03_04_key_b";
  static constexpr const char* DUCK_BUSY_STATE = "Base Layer.an_stg03_04_key_c";

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Start() override;
  void OnDisable() override;
  bool IsSuc() override;
};

}  // namespace wr
