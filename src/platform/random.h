#pragma once
// Random numbers from one seedable source (--seed makes runs repeatable).

#include <cstdint>

namespace wr {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [min, max].
  static float Range(float min, float max);
};

}  // namespace wr
