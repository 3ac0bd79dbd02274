// Ogg Vorbis length, rate and channels read from the pages alone (the browser build has no
// libvorbisfile): the same answers as libvorbisfile for every shipped sound, and no answer, never
// a crash, for what is not a whole Ogg Vorbis stream.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets.h"
#include "platform/ogg_info.h"

namespace wr {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> ShippedOggFiles() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(WR_SOURCE_ASSETS)) {
    if (entry.path().extension() == ".ogg") out.push_back(entry.path());
  }
  return out;
}

TEST(OggInfo, EveryShippedSoundReadsAsLibvorbisfileReadsIt) {
  auto files = ShippedOggFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    float expectLength = 0, length = 0;
    int expectRate = 0, expectChannels = 0, rate = 0, channels = 0;
    ASSERT_TRUE(ReadAudioInfo(file.string(), expectLength, expectRate, expectChannels));
    ASSERT_TRUE(ParseOggVorbisInfo(Bytes(file), length, rate, channels));
    EXPECT_NEAR(length, expectLength, 1e-3);
    EXPECT_EQ(rate, expectRate);
    EXPECT_EQ(channels, expectChannels);
  }
}

TEST(OggInfo, WhatIsNotAWholeStreamHasNoInfo) {
  std::string good = Bytes(ShippedOggFiles().front());
  std::string noAudioPage = good.substr(0, 200);  // the identification page and part of the next
  std::string wrongCodec = good;
  wrongCodec.replace(good.find("vorbis"), 6, "theora");
  std::string noRate = good;
  size_t id = good.find("\x01vorbis");
  for (size_t i = 0; i < 4; ++i) noRate[id + 12 + i] = 0;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not ogg", "RIFF....WAVEfmt "},
      {"header cut", good.substr(0, 20)},
      {"identification cut", good.substr(0, 40)},
      {"only the first pages", noAudioPage},
      {"another codec", wrongCodec},
      {"a rate of zero", noRate},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    float length = -1;
    int rate = -1, channels = -1;
    EXPECT_FALSE(ParseOggVorbisInfo(bytes, length, rate, channels));
  }
}

}  // namespace
}  // namespace wr
