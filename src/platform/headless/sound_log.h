#pragma once
// What would have been heard: every start of a sound, in order, as the virtual audio clocks see
// it. Headless runs and tests read it ("the jingle played") since nothing reaches a speaker.

#include <string>
#include <vector>

namespace wr {

struct SoundStart {
  std::string clip;    // the clip's asset name
  std::string source;  // the scene path of the source's object
  long frame = 0;
  bool loop = false;
  float volume = 1;    // the effective volume at the start
};

class SoundLog {
 public:
  static const std::vector<SoundStart>& Started();
  static int Count(const std::string& clipName);
  static void Clear();
  // Notes the sources whose play serial changed since the last look (the Audio phase calls it).
  static void Observe();
};

}  // namespace wr
