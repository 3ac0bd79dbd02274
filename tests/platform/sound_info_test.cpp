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

class SoundInfoTest : public test::EngineFixture {
 protected:
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path file = m_DataDir / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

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
      {"not vorbis", opus, false, 0},
      {"last page of another stream only", otherStream, true, -1},  // an earlier page of ours still counts
      {"garbage", std::string(5000, 'x'), false, 0},
      {"headers cut short", tone.substr(0, 40), false, 0},
      {"empty", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = Write("s.ogg", c.bytes);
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

}  // namespace
}  // namespace wr
