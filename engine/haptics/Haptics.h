#pragma once
// Haptics: one-shot haptic patterns, the Android vibrator, controller rumble
// and the default vibration of a handheld device.
//
// Where a platform lacks a feature the call does nothing: Android vibrations
// reach the device only on Android, patterns only on phones (falling back to a
// regular vibration when asked), rumble only where the backend has
// controllers. Every call is also reported to the runtime's HapticsRecorder
// (in HapticsService) while it records (the test world switches it on), whatever the
// platform.
//
// Timed steps: a pattern with several pulses plays its first pulse at once and
// the later ones from a routine on the runner component passed in, so
// stopping that component's routines cancels the rest of the pattern. Without
// a runner only the first pulse plays. Each pulse ends by itself on the
// device: a cancelled pattern never leaves a vibration or rumble running.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/reflect/EnumInfo.h"

namespace Engine {

class Component;
class Registry;

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
                        SoftImpact, None };
constexpr auto EnumMembers(HapticKind) {
    return std::to_array<Engine::EnumMember<HapticKind>>({{"Selection", HapticKind::Selection},
                                                          {"Success", HapticKind::Success},
                                                          {"Warning", HapticKind::Warning},
                                                          {"Failure", HapticKind::Failure},
                                                          {"LightImpact", HapticKind::LightImpact},
                                                          {"MediumImpact", HapticKind::MediumImpact},
                                                          {"HeavyImpact", HapticKind::HeavyImpact},
                                                          {"RigidImpact", HapticKind::RigidImpact},
                                                          {"SoftImpact", HapticKind::SoftImpact},
                                                          {"None", HapticKind::None}});
}

class Haptics {
public:
    // Plays the pattern of `kind`. defaultToRegularVibrate: where patterns are
    // not supported, vibrate for the pattern's length instead. alsoRumble: also
    // rumble the controller `controllerId` (-1: every controller).
    static void PlayHaptic(HapticKind kind, bool defaultToRegularVibrate = false, bool alsoRumble = false,
                           Component* runner = nullptr, int controllerId = -1);

    // Length of the heavy-impact pulse in milliseconds (80 unless changed).
    static std::int64_t HeavyDuration();
    static void SetHeavyDuration(std::int64_t milliseconds);

    // A vibration of `milliseconds` at `amplitude` 0 to 255 (clamped); Android only.
    static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
    // Ends every vibration of the Android vibrator.
    static void AndroidCancelVibrations();

    // Whether the platform plays haptic patterns itself.
    static bool HapticsSupported();
};

// The default vibration of a phone or tablet; nothing elsewhere.
class Handheld {
public:
    static void Vibrate();
};

// One facade call, or one pulse a pattern sent to the device.
struct HapticCall {
    std::string call;  // "PlayHaptic", "Pulse", "AndroidVibrate", "AndroidCancelVibrations", "Vibrate"
    HapticKind kind = HapticKind::None;
    bool defaultToRegularVibrate = false;
    bool alsoRumble = false;
    int controllerId = -1;
    std::int64_t milliseconds = 0;
    int amplitude = 0;
    double time = 0;  // scaled time stamp of the frame
};

// Records the haptics calls of one runtime while `recording` is on.
class HapticsRecorder {
public:
    bool recording = false;
    std::vector<HapticCall> calls;

    void Record(HapticCall call);
    // The calls named `name`, in order.
    std::vector<HapticCall> Calls(const std::string& name) const;
};

// The haptics state of one runtime: the settings and the recorder.
class HapticsService : public Service {
public:
    std::int64_t heavyDuration = 80;
    HapticsRecorder recorder;
};

}  // namespace Engine
