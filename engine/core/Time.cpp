#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
TimeState& T() { return Runtime::Current().TimeData(); }
}  // namespace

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
