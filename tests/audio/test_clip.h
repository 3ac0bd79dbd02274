#pragma once
// A clip made in code for sound tests: a name and a length, no file.

#include <memory>
#include <string>

#include "platform/assets.h"

namespace wr::test {

inline AudioClipRef Clip(const std::string& name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->path = "audio/test/" + name;
  clip->length = length;
  return clip;
}

}  // namespace wr::test
