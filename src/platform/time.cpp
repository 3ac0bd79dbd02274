/*
 * Advances the scaled and real clocks by one frame's step; at timeScale 0 only real time moves.
 */
#include "platform/time.h"

namespace wr {

void Time::BeginFrame(float realStep) {
  s_UnscaledDeltaTime = realStep;
  s_DeltaTime = realStep * s_TimeScale;
  s_Time += s_DeltaTime;
  s_RealTime += realStep;
  ++s_FrameCount;
}

void Time::Reset() {
  s_DeltaTime = s_UnscaledDeltaTime = 0;
  s_TimeScale = 1;
  s_Time = s_RealTime = 0;
  s_FrameCount = 0;
}

}  // namespace wr
