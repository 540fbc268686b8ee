#pragma once
// Frame time. The frame loop advances it once per frame; tests drive it with Advance.
namespace engine {

class Time {
public:
    static float DeltaTime() { return deltaTime; }            // scaled, seconds
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    static double ScaledTime() { return scaledTime; }          // sum of scaled deltas
    static double RealtimeSinceStartup() { return realtime; }  // real seconds
    static long FrameCount() { return frameCount; }
    // Frames per second the loop paces to; <= 0 runs unpaced.
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    // Longest scaled step one frame may take (a stall does not become one huge step).
    static float MaximumDeltaTime() { return maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds; }

    // Starts a new frame that took `unscaledSeconds` of real time.
    static void Advance(double unscaledSeconds);
    static void Reset();

private:
    static inline float deltaTime { 0.0f };
    static inline float unscaledDeltaTime { 0.0f };
    static inline float timeScale { 1.0f };
    static inline double scaledTime { 0.0 };
    static inline double realtime { 0.0 };
    static inline long frameCount { 0 };
    static inline int targetFrameRate { -1 };
    static inline float maximumDeltaTime { 1.0f / 3.0f };
};

} // namespace engine
