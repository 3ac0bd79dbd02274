// The mixer mirrors the audio model on SDL's dummy sound device, and runs silent without one.
#if defined(WR_HAVE_SDL)

#include <SDL.h>

#include <cstdint>
#include <fstream>

#include "platform/audio.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/music_stream.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

// Gives each test a generated two-second tone and sources that play it. The SDL driver is chosen
// through the environment, so a test sets it before constructing its AudioMixer. The mixer follows
// the sources only in Update(), which is why each change of state is followed by an Update()
// before voices are counted.
class SdlAudioTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Volume and pause are global to the process, so a value left by an earlier test would change
    // the voice counts here.
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
    m_Wav = m_DataDir / "tone.wav";
    WriteWav(m_Wav.string(), 2.0f);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->file = m_Wav.string();
    clip->length = 2.0f;
    // Length, rate and channel count repeat what WriteWav puts in the file and must change
    // together with it.
    clip->frequency = 22050;
    clip->channels = 1;
    m_Clip = clip;
  }
  void TearDown() override {
    AudioListener::SetPause(false);
    // The variable belongs to the process as well; without this the driver name chosen by one test
    // would carry over to the next.
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
    EngineFixture::TearDown();
  }
  static void WriteWav(const std::string& file, float seconds) {
    // For 2 s this gives 44100 samples and 88200 bytes, at two bytes per mono sample.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both writers copy the value in the host's byte order, which on a little-endian host is the
    // order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format tag 1 is uncompressed PCM; the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // A square wave that flips every 25 samples. A period of 50 samples at 22050 Hz is a tone of
    // 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 25) % 2 ? 3000 : -3000));
  }
  Ref<AudioSource> Source(const std::string& name) {
    Ref<AudioSource> s = MakeInactive<AudioSource>(name);
    s->clip = m_Clip;
    s->Owner().SetActive(true);
    return s;
  }
  std::filesystem::path m_Wav;
  AudioClipRef m_Clip;
};

TEST_F(SdlAudioTest, SourcesPlayPauseAndStopOnTheDevice) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  ASSERT_TRUE(mixer.HasDevice());
  Ref<AudioSource> a = Source("A");
  Ref<AudioSource> b = Source("B");
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 0);

  a->Play();
  b->loop = true;
  b->Play();
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 2);

  a->Pause();
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  a->UnPause();
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 2);

  AudioListener::SetPause(true);  // the global pause holds every source
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  AudioListener::SetPause(false);
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 2);

  a->Stop();
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 1);

  Destroy(b->gameObject());
  // Lets the destruction take effect before the mixer looks at its sources again.
  RunFrames(1);
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 0);  // a destroyed source falls silent
}

// The device opens on a thread of its own while the window is made: a sound the first frame
// plays is not lost to it, but starts once the device is open.
TEST_F(SdlAudioTest, ASoundPlayedBeforeTheDeviceIsOpenStartsWhenItIs) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  Ref<AudioSource> a = Source("A");
  a->loop = true;
  a->Play();
  mixer.Update();  // the device may or may not be open yet
  // As the device may still be opening, HasDevice() has to wait for the outcome before it answers.
  // The second Update() can then start the voice.
  ASSERT_TRUE(mixer.HasDevice());
  mixer.Update();
  EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(SdlAudioTest, ShippedWavAndOggClipsPlay) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  ASSERT_TRUE(mixer.HasDevice());
  Assets::SetRoot(WR_SOURCE_ASSETS);
  LogCapture cap;
  for (const char* path : {"audio/se/se_button", "audio/bgm/amb_stage01"}) {
    AudioClipRef clip = Assets::LoadAudioClip(path);
    ASSERT_TRUE(clip) << path;
    Ref<AudioSource> s = Source(path);
    // Replaces the fixture's tone before Play(), so the shipped file is what gets decoded.
    s->clip = clip;
    s->Play();
    mixer.Update();
    EXPECT_EQ(mixer.ActiveVoices(), 1) << path;
    // Stopped and updated so that the next path counts its voice from zero.
    s->Stop();
    mixer.Update();
  }
  EXPECT_FALSE(cap.Contains("cannot decode"));
}

TEST_F(SdlAudioTest, MusicIsStreamedAndEffectsAreNot) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  ASSERT_TRUE(mixer.HasDevice());
  Assets::SetRoot(WR_SOURCE_ASSETS);
  struct Case {
    const char* path;
    // Expected number of streamed voices. The jingle lies in the bgm folder too but is not
    // streamed, so the folder alone does not decide.
    int streamed;
  } cases[] = {{"audio/bgm/bgm_stage01", 1}, {"audio/bgm/amb_stage02", 1}, {"audio/se/se_button", 0},
               {"audio/bgm/jingle_clear", 0}};
  for (const Case& c : cases) {
    Ref<AudioSource> s = Source(c.path);
    s->clip = Assets::LoadAudioClip(c.path);
    ASSERT_TRUE(s->clip) << c.path;
    // All cases loop, so looping is not what separates streamed clips from the others.
    s->loop = true;
    s->Play();
    mixer.Update();
    EXPECT_EQ(mixer.ActiveVoices(), 1) << c.path;
    EXPECT_EQ(mixer.StreamedVoices(), c.streamed) << c.path;
    s->Stop();
    mixer.Update();
    EXPECT_EQ(mixer.StreamedVoices(), 0) << c.path;
  }
}

TEST(SdlMusicStream, LoopsSeamlesslyOrEndsInSilence) {
  const std::string file = std::string(WR_SOURCE_ASSETS) + "/audio/bgm/amb_stage01.ogg";  // 20 s, mono 44.1 kHz
  // 4800 frames of 2 channels and 2 bytes make 19200 bytes.
  const int block = 48000 / 10 * 2 * 2;  // 0.1 s of 48 kHz stereo 16-bit
  std::vector<Uint8> out(static_cast<size_t>(block));
  auto loudness = [&] {
    long sum = 0;
    // Joins each sample low byte first and casts to 16 bits to restore the sign. The sum of
    // magnitudes is 0 only when the whole block is silent.
    for (size_t i = 0; i + 1 < out.size(); i += 2) sum += std::abs(static_cast<int16_t>(out[i] | (out[i + 1] << 8)));
    return sum;
  };
  for (bool loop : {true, false}) {
    MusicStream stream(file, loop, 48000, AUDIO_S16LSB, 2);
    ASSERT_TRUE(stream.Ok());
    long last = 0;
    // The 20 s clip is used up after 200 blocks, so the last 50 lie past its end and "last" holds
    // the final one.
    for (int i = 0; i < 250; ++i) {  // 25 s: past the clip's end
      stream.Fill(out.data(), block);
      last = loudness();
      if (i == 5) {
        EXPECT_GT(last, 0) << "the clip is not silent";
      }
    }
    EXPECT_EQ(stream.Ended(), !loop);
    if (loop) {
      EXPECT_GT(last, 0) << "a loop plays on past the end";
    } else {
      EXPECT_EQ(last, 0) << "an ended clip is silence";
    }
  }
}

TEST(SdlMusicStream, DamagedFileIsRefused) {
  auto dir = std::filesystem::temp_directory_path() / "wr_music_stream_test";
  std::filesystem::create_directories(dir);
  // Starts with the real Ogg signature, so checking the first four bytes would not be enough to
  // refuse it.
  std::ofstream(dir / "bad.ogg") << "OggS but not really";
  LogCapture cap;
  MusicStream stream((dir / "bad.ogg").string(), true, 48000, AUDIO_S16LSB, 2);
  EXPECT_FALSE(stream.Ok());
  EXPECT_TRUE(cap.Contains("cannot open the sound"));
  // Filled with 7 beforehand, so zeros prove that Fill() writes silence even on a stream that
  // failed to open.
  std::vector<Uint8> out(64, 7);
  stream.Fill(out.data(), 64);
  for (Uint8 b : out) EXPECT_EQ(b, 0);
}

TEST_F(SdlAudioTest, UndecodableFileIsReportedOnceAndSkipped) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  ASSERT_TRUE(mixer.HasDevice());
  std::ofstream(m_DataDir / "bad.wav") << "not a sound";
  // Copied from the good clip, so the unreadable file is the only difference.
  auto bad = std::make_shared<AudioClip>(*m_Clip);
  bad->file = (m_DataDir / "bad.wav").string();
  Ref<AudioSource> s = Source("Bad");
  s->clip = bad;
  LogCapture cap;
  s->Play();
  mixer.Update();
  // A second Play() gives the mixer another chance to report the same file; the count must stay at
  // 1.
  s->Play();
  mixer.Update();
  EXPECT_EQ(cap.Count("cannot decode the sound"), 1);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(SdlAudioTest, NoDeviceRunsSilentWithoutError) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture cap;
  AudioMixer mixer;
  EXPECT_FALSE(mixer.HasDevice());
  Ref<AudioSource> s = Source("A");
  s->Play();
  mixer.Update();
  // The source was told to play, but without a device no voice is made for it.
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_TRUE(cap.Contains("runs silent"));
  // A missing device is an expected situation, so no line may be a warning or an error.
  for (const LogLine& line : cap.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace wr

#endif
