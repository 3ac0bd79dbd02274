#pragma once
// SoundManager: the game's one audio service. Two music channels (main music and an ambient loop),
// a pool of at most MAX_SE effect players, name-to-clip tables and the two volumes. Reached through
// SingletonComponent<SoundManager>::Instance(); the first one survives every scene load.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "platform/assets.h"
#include "state/singleton_component.h"

namespace wr {

// A by-name request for a sound that was never registered. what() is the name followed by
// " not found"; paramName() names the argument ("seName" or "bgmName").
class SoundNotFoundError : public std::invalid_argument {
 public:
  SoundNotFoundError(const std::string& name, std::string paramName)
      : std::invalid_argument(name + " not found"), m_ParamName(std::move(paramName)) {}
  const std::string& paramName() const { return m_ParamName; }

 private:
  std::string m_ParamName;
};

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  // An index into m_SEList.
  enum class eTYPE : int32_t { GET_ITEM = 0 };

  std::vector<AudioClipRef> m_BGMList;  // authored
  std::vector<AudioClipRef> m_SEList;   // authored; entry 0 is the item pick-up sound
  float m_BgmVolume = 1;
  float m_SEVolume = 1;
  int32_t MAX_SE = 10;  // authored
  float m_DefaultVolume = 1;  // authored: the global output volume
  std::map<std::string, AudioClipRef> m_BgmDict;
  std::map<std::string, AudioClipRef> m_SeDict;
  std::shared_ptr<SoundPlayer> m_BgmPlayer;
  std::shared_ptr<SoundPlayer> m_BgmPlayer2;
  std::vector<std::shared_ptr<SoundPlayer>> m_SePlayerList;

  // Effects. Each returns the pool player that plays, or none (empty clip, full pool).
  // The by-name forms throw SoundNotFoundError for a name never registered.
  std::shared_ptr<SoundPlayer> PlaySE(const AudioClipRef& audio, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(const AudioClipRef& audio, bool bLoop, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(const std::string& seName, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(const std::string& seName, bool bLoop, float fadeinTime);
  std::shared_ptr<SoundPlayer> PlaySE(eTYPE eType, float fadeinTime);
  void StopSE();
  // Stops every pool player playing the clip registered under `seName`.
  void StopSE(const std::string& seName);
  bool IsPlaySE() const;

  // Music. A channel already playing the requested clip is not restarted.
  void PlayBGM(const AudioClipRef& audio, float fadeinTime, bool isLoop);
  void PlayBGM2(const AudioClipRef& audio, float fadeinTime, bool isLoop);
  void PlayBGM(const std::string& bgmName, float fadeinTime, bool isLoop);
  void PlayBGM2(const std::string& bgmName, float fadeinTime, bool isLoop);
  void StopBGM(float fadeoutTime);   // both channels
  void StopBGM2(float fadeoutTime);  // channel 2 only
  bool IsPlayBGM() const;

  void SetMasterVolume(float volume);
  void SetBGMVolume(float volume);
  float GetBGMVolume() const { return m_BgmVolume; }
  // Playing effects change at once; their remembered volumes stay.
  void SetSEVolume(float volume);
  float GetSEVolume() const { return m_SEVolume; }
  void SoundTest();   // pauses channel 1
  void SoundTest2();  // resumes channel 1

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PlayOnChannel(SoundPlayer& channel, const std::string& bgmName, float fadeinTime, bool isLoop);
  std::shared_ptr<SoundPlayer> MakePlayer();
};

}  // namespace wr
