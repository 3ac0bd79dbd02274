#pragma once
// Real sound in the browser: each frame every playing or paused AudioSource is mirrored onto a
// WebAudio voice (one gain node per source, the listener's volume on the master gain). The page
// starts its audio context on the first touch or key, as browsers ask.

namespace wr {

class WebAudio {
 public:
  void Update();
};

}  // namespace wr
