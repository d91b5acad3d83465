#pragma once
// Frame time. Stamps and deltas are fixed at the start of a frame and do not
// change within it.

namespace Engine {

struct TimeState {
    double deltaTime = 0;          // scaled, clamped
    double unscaledDeltaTime = 0;  // clamped
    double time = 0;               // scaled stamp
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    long long frameCount = 0;
    bool inEndOfFrame = false;  // end-of-frame routines are running
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since start, at the start of this frame.
    static float Seconds();
    static float UnscaledSeconds();
    static double SecondsAsDouble();
    static double UnscaledSecondsAsDouble();
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);  // clamped at 0
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static long long FrameCount();

    // The time state of the running engine (the runtime owns it and makes it
    // current); throws a clear error when none runs.
    static TimeState& State();
    static void SetCurrent(TimeState* state);
};

}  // namespace Engine
