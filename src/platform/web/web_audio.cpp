/*
 * Reports the sounding sources to the page once per call, between a begin and an end; a source
 * skipped here is not named and so falls silent.
 */
#include "platform/web/web_audio.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/web/js_bridge.h"

namespace wr {

void WebAudio::Update() {
  wr_js_audio_begin(std::clamp(AudioListener::volume(), 0.0f, 1.0f), AudioListener::pause() ? 1 : 0);
  AudioSource::ForEach([](AudioSource& source) {
    bool live = source.isPlaying() || source.isPaused();
    if (!live || !source.clip || source.clip->file.empty()) return;
    // A muted source is still named, with gain 0, so its voice is kept.
    float gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    wr_js_audio_voice(static_cast<double>(source.InstanceId()), static_cast<double>(source.playSerial()),
                      source.clip->file.c_str(), source.loop ? 1 : 0, gain, source.isPaused() ? 1 : 0);
  });
  wr_js_audio_end();
}

}  // namespace wr
