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

// The readers are inline: per-frame code asks for the delta several times a frame.
class Time {
public:
    static float DeltaTime() { return float(State().deltaTime); }
    static float UnscaledDeltaTime() { return float(State().unscaledDeltaTime); }
    // Scaled seconds since start, at the start of this frame.
    static float Seconds() { return float(State().time); }
    static float UnscaledSeconds() { return float(State().unscaledTime); }
    static double SecondsAsDouble() { return State().time; }
    static double UnscaledSecondsAsDouble() { return State().unscaledTime; }
    static float RealtimeSinceStartup() { return float(State().realtimeSinceStartup); }
    static float TimeScale() { return float(State().timeScale); }
    static void SetTimeScale(float scale);  // clamped at 0
    static float MaximumDeltaTime() { return float(State().maximumDeltaTime); }
    static void SetMaximumDeltaTime(float seconds);
    static long long FrameCount() { return State().frameCount; }

    // The time state of the running engine (the runtime owns it and makes it
    // current); throws a clear error when none runs.
    static TimeState& State() { return s_current ? *s_current : NoState(); }
    static void SetCurrent(TimeState* state) { s_current = state; }

private:
    [[noreturn, gnu::cold]] static TimeState& NoState();
    static inline TimeState* s_current = nullptr;
};

}  // namespace Engine
