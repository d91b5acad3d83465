/*
 * Turns a haptic kind into a short list of timed pulses and sends them to the backend as
 * vibration, controller rumble or both. PlayHaptic sends the first pulse itself and leaves the
 * later ones to the PlayLater routine on the caller's runner; both go through Send. The
 * heavy-impact length and the recorder live in HapticsService, which State looks up at each use.
 * The facade calls are recorded before their platform checks, so a recording also holds requests
 * that reached no device.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/reflect/Registry.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

constexpr std::int64_t kDefaultVibrationMs = 400;

struct Pulse {
    std::int64_t offsetMs;  // from the start of the pattern
    std::int64_t lengthMs;
    int amplitude;
};

// At most three pulses: a fixed list, so playing a haptic allocates nothing.
struct Pulses {
    std::array<Pulse, 3> items{};
    std::size_t count = 0;
    Pulses() = default;
    // The length of the list is not checked against items: a pattern with a fourth pulse needs a
    // larger array first.
    Pulses(std::initializer_list<Pulse> list) {
        for (const Pulse& p : list) items[count++] = p;
    }
    bool empty() const { return count == 0; }
    const Pulse* begin() const { return items.data(); }
    const Pulse* end() const { return items.data() + count; }
};

// Offsets run from the start of the pattern, not from the end of the previous pulse: Success
// vibrates from 0 to 30 ms, rests for 120 ms, then vibrates from 150 to 190 ms. heavyMs matters to
// HeavyImpact alone.
Pulses Pattern(HapticKind kind, std::int64_t heavyMs) {
    switch (kind) {
        case HapticKind::Selection: return {{0, 10, 60}};
        case HapticKind::Success: return {{0, 30, 120}, {150, 40, 255}};
        case HapticKind::Warning: return {{0, 40, 255}, {150, 30, 120}};
        case HapticKind::Failure: return {{0, 40, 200}, {100, 40, 200}, {200, 60, 255}};
        case HapticKind::LightImpact: return {{0, 20, 80}};
        case HapticKind::MediumImpact: return {{0, 40, 160}};
        case HapticKind::HeavyImpact: return {{0, heavyMs, 255}};
        case HapticKind::RigidImpact: return {{0, 20, 255}};
        case HapticKind::SoftImpact: return {{0, 80, 60}};
        case HapticKind::None: return {};
    }
    // Reached only by a value outside the enum, which then plays nothing, like None.
    return {};
}

HapticsService& State() { return GetService<HapticsService>(); }

// Tested before a call record is built: its name would allocate even when
// nothing records (a player's run).
bool Recording() { return State().recorder.recording; }

void Record(HapticCall call) {
    auto& recorder = State().recorder;
    if (!recorder.recording) return;
    // Stamped here, so callers leave the time field out of the record they build.
    call.time = Time::SecondsAsDouble();
    recorder.Record(std::move(call));
}

bool IsAndroid() { return Application::Platform() == RuntimePlatform::Android; }

struct PulseTarget {
    bool vibrate;
    bool rumble;
    int controllerId;
};

void Send(const Pulse& pulse, HapticKind kind, const PulseTarget& target) {
    if (Recording()) Record({.call = "Pulse", .kind = kind, .alsoRumble = target.rumble, .controllerId = target.controllerId,
            .milliseconds = pulse.lengthMs, .amplitude = pulse.amplitude});
    Backend& backend = Application::CurrentBackend();
    if (target.vibrate) backend.Vibrate(pulse.lengthMs, pulse.amplitude);
    // The division must be in float: amplitude 60 gives a strength of about 0.24, where integer
    // division would give 0.
    if (target.rumble) backend.Rumble(target.controllerId, float(pulse.amplitude) / 255.0f, pulse.lengthMs);
}

// Takes its parameters by value because the routine outlives the PlayHaptic call that made them;
// references would dangle after the first wait. Each wait covers only the step from the previous
// offset: for Failure, from = 1 waits 100 ms, sends, then waits 200 - 100 = 100 ms more.
Routine PlayLater(Pulses pulses, std::size_t from, HapticKind kind, PulseTarget target) {
    std::int64_t at = 0;
    for (std::size_t i = from; i < pulses.count; ++i) {
        const Pulse& pulse = pulses.items[i];
        if (pulse.offsetMs > at) co_await WaitSecondsRealtime(double(pulse.offsetMs - at) / 1000.0);
        at = pulse.offsetMs;
        Send(pulse, kind, target);
    }
}

}  // namespace

void HapticsRecorder::Record(HapticCall call) { calls.push_back(std::move(call)); }

std::vector<HapticCall> HapticsRecorder::Calls(const std::string& name) const {
    std::vector<HapticCall> out;
    for (const auto& c : calls)
        if (c.call == name) out.push_back(c);
    return out;
}

bool Haptics::HapticsSupported() {
    // Mobile platforms answer before a backend is looked up; elsewhere a missing backend counts as
    // no support.
    if (Application::IsMobilePlatform()) return true;
    const Backend* backend = Application::TryCurrentBackend();
    return backend && backend->HasVibrator();
}

void Haptics::PlayHaptic(HapticKind kind, bool defaultToRegularVibrate, bool alsoRumble, Component* runner,
                         int controllerId) {
    if (Recording()) Record({.call = "PlayHaptic", .kind = kind, .defaultToRegularVibrate = defaultToRegularVibrate,
            .alsoRumble = alsoRumble, .controllerId = controllerId});
    // Phones play the pattern on their vibrator; elsewhere a regular vibration
    // stands in when asked, which does nothing where there is no vibrator.
    const PulseTarget target{HapticsSupported(), alsoRumble, controllerId};
    if (!target.vibrate && defaultToRegularVibrate) Handheld::Vibrate();
    if (!target.vibrate && !target.rumble) return;

    const Pulses pulses = Pattern(kind, State().heavyDuration);
    // None has no pulses; without this return, items[0] would send a zeroed pulse.
    if (pulses.empty()) return;
    Send(pulses.items[0], kind, target);
    // The first pulse is already out, so a missing, destroyed or inactive runner costs only the
    // rest of the pattern. IsAlive has to come before the runner is dereferenced.
    if (pulses.count < 2 || !IsAlive(runner) || !runner->IsActiveAndEnabled()) return;
    runner->StartRoutine(PlayLater(pulses, 1, kind, target));
}

std::int64_t Haptics::HeavyDuration() { return State().heavyDuration; }

void Haptics::SetHeavyDuration(std::int64_t milliseconds) { State().heavyDuration = std::max<std::int64_t>(0, milliseconds); }

void Haptics::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
    // Clamped before recording, so an amplitude of 300 is both recorded and sent as 255.
    amplitude = std::clamp(amplitude, 0, 255);
    if (Recording()) Record({.call = "AndroidVibrate", .milliseconds = milliseconds, .amplitude = amplitude});
    if (IsAndroid() && milliseconds > 0) Application::CurrentBackend().Vibrate(milliseconds, amplitude);
}

void Haptics::AndroidCancelVibrations() {
    if (Recording()) Record({.call = "AndroidCancelVibrations"});
    if (IsAndroid()) Application::CurrentBackend().CancelVibration();
}

void Handheld::Vibrate() {
    if (Recording()) Record({.call = "Vibrate", .milliseconds = kDefaultVibrationMs, .amplitude = 255});
    if (Haptics::HapticsSupported()) Application::CurrentBackend().Vibrate(kDefaultVibrationMs, 255);
}

}  // namespace Engine
