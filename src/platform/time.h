#pragma once
// Frame time. deltaTime is the frame's real step times timeScale; a timeScale of 0 freezes every
// timer, fade, animation and scroll.

namespace wr {

class Time {
 public:
  static float deltaTime() { return s_DeltaTime; }
  static float unscaledDeltaTime() { return s_UnscaledDeltaTime; }
  static float timeScale() { return s_TimeScale; }
  static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
  static float time() { return s_Time; }  // scaled seconds since start
  static float realtimeSinceStartup() { return s_RealTime; }
  static long frameCount() { return s_FrameCount; }

  // The engine's frame loop advances the clock.
  static void BeginFrame(float realStep);
  static void Reset();

 private:
  static inline float s_DeltaTime = 0;
  static inline float s_UnscaledDeltaTime = 0;
  static inline float s_TimeScale = 1;
  static inline float s_Time = 0;
  static inline float s_RealTime = 0;
  static inline long s_FrameCount = 0;
};

}  // namespace wr
