/*
 * Plays the game's music and effects through players that each drive an AudioSource on this one
 * object. Awake settles which manager stays, builds the two music players and fills the name
 * tables; Start then takes the volumes from CommonData. A request by clip enters the clip in a
 * table and goes on by name, so the by-name forms do the real work. Effects borrow an idle player
 * from a pool that grows on demand, while music goes to one of two fixed channels. Update hands
 * the frame time to all of them.
 */
#include "audio/sound_manager.h"
#include "solver/solve_rule.h"

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/world.h"
#include "state/common_data.h"

namespace wr {

namespace {
void Register(std::map<std::string, AudioClipRef>& dict, const AudioClipRef& clip) {
  if (!clip) return;
  dict.emplace(clip->name, clip);  // the first clip of a name wins
}
}  // namespace

void SoundManager::Awake() {
  // The first manager registers itself even before the scene lookup can see it.
  if (!instance) instance = RefTo(this);
  // A later manager removes its whole object and leaves before making any player. Its music
  // players stay null, which the null checks in the other methods allow for.
  if (Instance().Get() != this) {
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  bool hasListener = false;
  for (const Ref<AudioListener>& listener : FindObjectsOfType<AudioListener>()) {
    if (listener && listener->enabled()) hasListener = true;
  }
  // Added only when no enabled listener was found. It sits on the object kept by
  // DontDestroyOnLoad, so it lasts through scene loads.
  if (!hasListener) Owner().AddComponent<AudioListener>();
  m_BgmPlayer = MakePlayer();
  m_BgmPlayer2 = MakePlayer();
  m_BgmDict.clear();
  m_SeDict.clear();
  for (const AudioClipRef& clip : m_BGMList) Register(m_BgmDict, clip);
  for (const AudioClipRef& clip : m_SEList) Register(m_SeDict, clip);
  // Both volumes restart at 1 whatever was authored in the fields; Start replaces them if an
  // object tagged Common carries CommonData.
  m_BgmVolume = 1;
  m_SEVolume = 1;
  AudioListener::SetVolume(m_DefaultVolume);
}

std::shared_ptr<SoundPlayer> SoundManager::MakePlayer() {
  auto player = std::make_shared<SoundPlayer>();
  player->Initialize(Owner().AddComponent<AudioSource>());
  return player;
}

void SoundManager::Start() {
  Ref<GameObject> common = FindWithTag("Common");
  if (!common) return;
  if (Ref<CommonData> data = common->GetComponent<CommonData>()) {
    SetSEVolume(data->m_SEVol);
    SetBGMVolume(data->m_BGMVol);
  }
}

// The players are plain shared objects, not components, so this call is what moves them forward
// each frame.
void SoundManager::Update() {
  float dt = Time::deltaTime();
  if (m_BgmPlayer) m_BgmPlayer->Update(dt);
  if (m_BgmPlayer2) m_BgmPlayer2->Update(dt);
  for (const auto& player : m_SePlayerList) player->Update(dt);
}

// ---------------------------------------------------------------- effects

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const AudioClipRef& audio, float fadeinTime) {
  if (!audio) return nullptr;
  return PlaySE(audio, false, fadeinTime);
}

// The clip is played through its name. If another clip of that name is already in m_SeDict, that
// earlier one is heard instead of the one passed in.
std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const AudioClipRef& audio, bool bLoop, float fadeinTime) {
  if (!audio) return nullptr;
  Register(m_SeDict, audio);
  return PlaySE(audio->name, bLoop, fadeinTime);
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const std::string& seName, float fadeinTime) {
  return PlaySE(seName, false, fadeinTime);
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(const std::string& seName, bool bLoop, float fadeinTime) {
  auto found = m_SeDict.find(seName);
  // The name is looked up before the pool, so an unknown name throws even when no player is free.
  if (found == m_SeDict.end()) throw SoundNotFoundError(seName, "seName");
  std::shared_ptr<SoundPlayer> player;
  for (const auto& candidate : m_SePlayerList) {
    if (!candidate->IsPlay()) {
      player = candidate;
      break;
    }
  }
  if (!player) {
    // A full pool drops the new effect and cuts off none that is playing. With MAX_SE at 10 and
    // ten effects going, the eleventh returns null; once one ends, its player is taken again.
    if (static_cast<int>(m_SePlayerList.size()) >= MAX_SE) {
      Log::Warning("SE AudioSource is full");
      return nullptr;
    }
    player = MakePlayer();
    m_SePlayerList.push_back(player);
  }
  // A pool player may have served another effect before, so its fade and volume are set anew
  // before each play.
  player->CancelFade();
  player->SetVolume(m_SEVolume);
  player->Play(found->second, bLoop, fadeinTime);
  return player;
}

std::shared_ptr<SoundPlayer> SoundManager::PlaySE(eTYPE eType, float fadeinTime) {
  int index = static_cast<int>(eType);
  // Also covers an empty list: GET_ITEM is 0 and the size is 0, so 0 >= 0 warns and returns before
  // the list is indexed.
  if (index < 0 || index >= static_cast<int>(m_SEList.size())) {
    Log::Warning("SoundManager on " + Owner().Name() + ": no effect " + std::to_string(index) + " in m_SEList (" +
                 std::to_string(m_SEList.size()) + " authored); nothing played");
    return nullptr;
  }
  const AudioClipRef& clip = m_SEList.at(static_cast<size_t>(index));
  if (!clip || clip->name.empty()) return nullptr;
  return PlaySE(clip->name, false, fadeinTime);
}

void SoundManager::StopSE() {
  for (const auto& player : m_SePlayerList) player->Stop(0);
}

void SoundManager::StopSE(const std::string& seName) {
  auto found = m_SeDict.find(seName);
  // An unknown name is ignored here, where PlaySE would throw, so a caller may stop a sound that
  // was never played.
  if (found == m_SeDict.end()) return;
  for (const auto& player : m_SePlayerList) {
    if (player->Clip() == found->second) player->Stop(0);
  }
}

bool SoundManager::IsPlaySE() const {
  for (const auto& player : m_SePlayerList) {
    if (player->IsPlay()) return true;
  }
  return false;
}

// ---------------------------------------------------------------- music

void SoundManager::PlayBGM(const AudioClipRef& audio, float fadeinTime, bool isLoop) {
  if (!audio) {
    Log::Warning("SoundManager on " + Owner().Name() + ": PlayBGM without a clip; nothing played");
    return;
  }
  Register(m_BgmDict, audio);
  PlayBGM(audio->name, fadeinTime, isLoop);
}

void SoundManager::PlayBGM2(const AudioClipRef& audio, float fadeinTime, bool isLoop) {
  if (!audio) {
    Log::Warning("SoundManager on " + Owner().Name() + ": PlayBGM2 without a clip; nothing played");
    return;
  }
  Register(m_BgmDict, audio);
  PlayBGM2(audio->name, fadeinTime, isLoop);
}

void SoundManager::PlayBGM(const std::string& bgmName, float fadeinTime, bool isLoop) {
  if (!m_BgmPlayer) return;
  PlayOnChannel(*m_BgmPlayer, bgmName, fadeinTime, isLoop);
}

void SoundManager::PlayBGM2(const std::string& bgmName, float fadeinTime, bool isLoop) {
  if (!m_BgmPlayer2) return;
  PlayOnChannel(*m_BgmPlayer2, bgmName, fadeinTime, isLoop);
}

// Shared by both channels. It throws for an unregistered name before touching the channel, so the
// current music goes on undisturbed.
void SoundManager::PlayOnChannel(SoundPlayer& channel, const std::string& bgmName, float fadeinTime, bool isLoop) {
  auto found = m_BgmDict.find(bgmName);
  if (found == m_BgmDict.end()) throw SoundNotFoundError(bgmName, "bgmName");
  // The same music is not restarted while it is still going (a fade-out then completes); a
  // one-shot that has finished plays again.
  if (channel.Clip() == found->second && channel.m_Source &&
      (channel.m_Source->isPlaying() || channel.m_Source->isPaused())) {
    // The new fadeinTime and isLoop are dropped on this path. A paused source counts as still
    // going, so asking for its music again does not resume it.
    return;
  }
  // The volume is set before playing so that a fade-in rises to the music volume.
  channel.CancelFade();
  channel.SetVolume(m_BgmVolume);
  channel.Play(found->second, isLoop, fadeinTime);
}

void SoundManager::StopBGM(float fadeoutTime) {
  if (m_BgmPlayer) m_BgmPlayer->Stop(fadeoutTime);
  if (m_BgmPlayer2) m_BgmPlayer2->Stop(fadeoutTime);
}

void SoundManager::StopBGM2(float fadeoutTime) {
  if (m_BgmPlayer2) m_BgmPlayer2->Stop(fadeoutTime);
}

// Channel 1 only: an ambient loop on channel 2 does not count as music here.
bool SoundManager::IsPlayBGM() const { return m_BgmPlayer && m_BgmPlayer->IsPlay(); }

// ---------------------------------------------------------------- volumes

void SoundManager::SetMasterVolume(float volume) { AudioListener::SetVolume(volume); }

// Reaches both channels now, and the stored value is what PlayOnChannel gives to the next track.
void SoundManager::SetBGMVolume(float volume) {
  if (m_BgmPlayer) m_BgmPlayer->SetVolume(volume);
  if (m_BgmPlayer2) m_BgmPlayer2->SetVolume(volume);
  m_BgmVolume = volume;
}

void SoundManager::SetSEVolume(float volume) {
  for (const auto& player : m_SePlayerList) {
    // Written to the source itself, past the player's SetVolume. PlaySE gives m_SEVolume to the
    // player at its next use.
    if (player->m_Source) player->m_Source->volume = volume;
  }
  m_SEVolume = volume;
}

void SoundManager::SoundTest() {
  if (m_BgmPlayer) m_BgmPlayer->Pause();
}

void SoundManager::SoundTest2() {
  if (m_BgmPlayer) m_BgmPlayer->Resume();
}

WR_REGISTER_ENUM(SoundManager::eTYPE, {{"GET_ITEM", 0}});

// Stage solver: Sound only.
WR_SOLVE_INERT(SoundManager);

WR_REGISTER_COMPONENT(SoundManager) {
  t.Base<Component>();
  t.Field("m_BGMList", &SoundManager::m_BGMList);
  t.Field("m_SEList", &SoundManager::m_SEList);
  t.Field("m_BgmVolume", &SoundManager::m_BgmVolume);
  t.Field("m_SEVolume", &SoundManager::m_SEVolume);
  t.Field("MAX_SE", &SoundManager::MAX_SE);
  t.Field("m_DefaultVolume", &SoundManager::m_DefaultVolume);
  // StopSE is overloaded, so the cast picks the form without arguments.
  t.Op("StopSE", static_cast<void (SoundManager::*)()>(&SoundManager::StopSE));
  t.Op("StopBGM", &SoundManager::StopBGM);
  t.Op("StopBGM2", &SoundManager::StopBGM2);
  t.Op("SetMasterVolume", &SoundManager::SetMasterVolume);
  t.Op("SetBGMVolume", &SoundManager::SetBGMVolume);
  t.Op("SetSEVolume", &SoundManager::SetSEVolume);
  t.Op("SoundTest", &SoundManager::SoundTest);
  t.Op("SoundTest2", &SoundManager::SoundTest2);
}

}  // namespace wr
