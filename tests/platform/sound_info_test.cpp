// A sound's length, rate and channels come from its headers (WAV chunks, an Ogg stream's first and
// last pages) without decoding it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class SoundInfoTest : public test::EngineFixture {};

TEST_F(SoundInfoTest, OggLengthComesFromTheLastPage) {
  // Half a second of a 440 Hz tone, mono, 22 050 Hz.
  const std::string tone = ReadBytes(fs::path(WR_TEST_DATA) / "tone.ogg");
  ASSERT_GT(tone.size(), 1000u);
  std::string opus = tone;
  opus.replace(opus.find("vorbis"), 6, "opus!!");
  std::string otherStream = tone;
  // The last page belongs to another stream (its serial number changed): no length to trust.
  const size_t last = otherStream.rfind("OggS");
  otherStream[last + 14] = static_cast<char>(otherStream[last + 14] ^ 0x55);
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
    float length;
  };
  const Case cases[] = {
      {"whole", tone, true, 0.5f},
      {"trailing junk", tone + std::string(300, 'x'), true, 0.5f},
      {"trailing junk past the last few KiB", tone + std::string(20000, 'x'), true, 0.5f},
      {"not vorbis", opus, false, 0},
      {"last page of another stream only", otherStream, true, -1},  // an earlier page of ours still counts
      {"garbage", std::string(5000, 'x'), false, 0},
      {"headers cut short", tone.substr(0, 40), false, 0},
      {"empty", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = WriteDataFile("s.ogg", c.bytes);
    float length = -1;
    int frequency = 0, channels = 0;
    ASSERT_EQ(ReadAudioInfo(file.string(), length, frequency, channels), c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(channels, 1);
    if (c.length >= 0) {
      EXPECT_NEAR(length, c.length, 0.001f);
    } else {
      EXPECT_GE(length, 0.f);
      EXPECT_LT(length, 0.5f);
    }
  }
}

std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// A chunk: its id, its size and its bytes (padded to an even size, as the format has it).
std::string Chunk(const std::string& id, const std::string& bytes) {
  return id + Le32(static_cast<uint32_t>(bytes.size())) + bytes + (bytes.size() % 2 ? std::string(1, '\0') : "");
}

// 16-bit PCM: 2 bytes a sample a channel.
std::string Format(int channels, int rate) {
  const uint32_t byteRate = static_cast<uint32_t>(rate * channels * 2);
  std::string fmt = std::string("\x01\x00", 2) + static_cast<char>(channels) + '\0' + Le32(static_cast<uint32_t>(rate)) +
                    Le32(byteRate) + static_cast<char>(channels * 2) + '\0' + std::string("\x10\x00", 2);
  return Chunk("fmt ", fmt);
}

std::string Wave(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

TEST_F(SoundInfoTest, WavLengthComesFromTheFormatAndTheDataChunkSize) {
  const std::string second(44100 * 2, '\0');  // one second, mono, 44 100 Hz
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
    float length;
    int channels;
  };
  const Case cases[] = {
      {"plain", Wave(Format(1, 44100) + Chunk("data", second)), true, 1.0f, 1},
      {"stereo half second", Wave(Format(2, 44100) + Chunk("data", second)), true, 0.5f, 2},
      {"odd-sized chunk before the format", Wave(Chunk("LIST", "abc") + Format(1, 44100) + Chunk("data", second)), true,
       1.0f, 1},
      // Past the head read at once: the format and the data chunk are read where they are.
      {"long chunk before the format", Wave(Chunk("LIST", std::string(700, 'l')) + Format(1, 44100) + Chunk("data", second)),
       true, 1.0f, 1},
      {"format at the head's end, data past it",
       Wave(Chunk("LIST", std::string(512 - 12 - 8 - 24, 'l')) + Format(2, 44100) + Chunk("data", second)), true, 0.5f, 2},
      {"data chunk cut short", Wave(Format(1, 44100)) + "data" + Le32(44100 * 4), true, 2.0f, 1},  // the size is what counts
      {"no data chunk", Wave(Format(1, 44100)), false, 0, 0},
      {"no format", Wave(Chunk("data", second)), false, 0, 0},
      {"format cut short", Wave("fmt " + Le32(16) + "\x01\x00"), false, 0, 0},
      {"not a wave", "RIFF" + Le32(4) + "AVI ", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = WriteDataFile("s.wav", c.bytes);
    float length = -1;
    int frequency = 0, channels = 0;
    ASSERT_EQ(ReadAudioInfo(file.string(), length, frequency, channels), c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(channels, c.channels);
    EXPECT_NEAR(length, c.length, 0.001f);
  }
}

}  // namespace
}  // namespace wr
