#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
TimeState* g_currentTime = nullptr;
TimeState& T() { return Time::State(); }
}  // namespace

TimeState& Time::State() {
    if (!g_currentTime)
        throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
    return *g_currentTime;
}

void Time::SetCurrent(TimeState* state) { g_currentTime = state; }

float Time::DeltaTime() { return float(T().deltaTime); }
float Time::UnscaledDeltaTime() { return float(T().unscaledDeltaTime); }
float Time::Seconds() { return float(T().time); }
float Time::UnscaledSeconds() { return float(T().unscaledTime); }
double Time::SecondsAsDouble() { return T().time; }
double Time::UnscaledSecondsAsDouble() { return T().unscaledTime; }
float Time::RealtimeSinceStartup() { return float(T().realtimeSinceStartup); }
float Time::TimeScale() { return float(T().timeScale); }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
float Time::MaximumDeltaTime() { return float(T().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(0.0001f, seconds); }
long long Time::FrameCount() { return T().frameCount; }

}  // namespace Engine
