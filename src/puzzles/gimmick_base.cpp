#include "puzzles/gimmick_base.h"

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "stage/bg_changer.h"

namespace wr {

void GimmickBase::Start() {
  if (!m_BgChanger) m_BgChanger = FindObjectOfType<BgChanger>();
  m_eStep = eSTEP_LIST::CHECK;
}

void GimmickBase::Update() {
  switch (m_eStep) {
    case eSTEP_LIST::CHECK:
      if (!IsSuc()) break;
      SetListActive(m_SucInvalidList, false, "m_SucInvalidList");
      m_Time = m_WaitTime;
      PlaySe(m_SucSe);
      m_Events.Invoke();
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      m_Time -= Time::deltaTime();
      if (m_Time < 0) m_eStep = eSTEP_LIST::CHANGE_BG;
      break;
    case eSTEP_LIST::CHANGE_BG:
      // The erase list comes after the reactivation, so an object on both lists ends hidden.
      SetListActive(m_SucInvalidList, true, "m_SucInvalidList");
      for (const auto& obj : m_ErasePartObj) {
        if (obj) obj->SetActive(false);
      }
      for (const auto& obj : m_VisiblePartObj) {
        if (obj) obj->SetActive(true);
      }
      PlaySe(m_ChangeSe);
      ExecSuc();
      m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

bool GimmickBase::IsChangeBg() const {
  return puzzles::IsChanging(m_BgChanger);
}

void GimmickBase::PlaySe(const AudioClipRef& clip) const {
  puzzles::PlaySe(clip);
}

void GimmickBase::SetListActive(const std::vector<Ref<GameObject>>& list, bool active, const char* listName) const {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) {
      list[i]->SetActive(active);
    } else {
      Log::Warning(WarnPrefix() + listName + "[" + std::to_string(i) + "] is empty; skipped");
    }
  }
}

std::string GimmickBase::WarnPrefix() const {
  GameObject* owner = gameObject().Get();
  return TypeName() + " on " + (owner ? World::PathOf(*owner) : std::string("(detached)")) + ": ";
}

namespace puzzles {

void PlaySe(const AudioClipRef& clip) {
  if (!clip) return;
  if (Ref<SoundManager> sound = SoundManager::Instance()) sound->PlaySE(clip, 0.0f);
}

bool IsChanging(const Ref<BgChanger>& changer) {
  return changer && changer->m_eStep != BgChanger::eSTEP_LIST::NONE;
}

int IndexOf(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& obj) {
  if (!obj) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == obj) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace puzzles

WR_REGISTER_ENUM(GimmickBase::eSTEP_LIST,
                 {{"NONE", 0}, {"CHECK", 1}, {"WAIT", 2}, {"CHANGE_BG", 3}, {"END", 4}, {"MAX", 5}});

WR_REGISTER_COMPONENT(GimmickBase) {
  t.Abstract();
  t.Base<Component>();
  t.Field("m_SucInvalidList", &GimmickBase::m_SucInvalidList);
  t.Field("m_ErasePartObj", &GimmickBase::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &GimmickBase::m_VisiblePartObj);
  t.Field("m_WaitTime", &GimmickBase::m_WaitTime);
  t.Field("m_SucSe", &GimmickBase::m_SucSe);
  t.Field("m_ChangeSe", &GimmickBase::m_ChangeSe);
  t.Field("m_TouchSe", &GimmickBase::m_TouchSe);
  t.Field("m_Events", &GimmickBase::m_Events);
}

}  // namespace wr
