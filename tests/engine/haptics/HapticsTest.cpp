/*
 * Checks which haptic requests are recorded and which of them reach the device, depending on the
 * platform and on what the backend offers. A request goes through the static Haptics functions to
 * the current world, whose recorder logs the call, while the backend's deviceHaptics lists what
 * was really sent as text. Tests that depend on the platform set the override first and create the
 * world after it, so the override is still in place when the world is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

namespace {

using Engine::HapticKind;
using Engine::Haptics;

// Makes the code believe it runs on `platform` for the scope.
struct OnPlatform {
    // Hands over the address of its own member, so the object has to stay alive and in place as
    // long as the override is used. The destructor clears the override and does not bring back an
    // earlier one, so these scopes do not nest.
    explicit OnPlatform(Engine::RuntimePlatform p) : platform(p) { Engine::Application::SetPlatformOverride(&platform); }
    ~OnPlatform() { Engine::Application::SetPlatformOverride(nullptr); }
    Engine::RuntimePlatform platform;
};

std::vector<std::string> Names(const Engine::HapticsRecorder& r) {
    std::vector<std::string> out;
    for (const auto& c : r.calls) out.push_back(c.call);
    return out;
}

TEST(Haptics, DesktopRecordsEveryCallAndOnlyRumbleReachesTheDevice) {
    OnPlatform desktop(Engine::RuntimePlatform::LinuxPlayer);
    Engine::Testing::World world;
    Haptics::PlayHaptic(HapticKind::HeavyImpact, true, false, nullptr, -1);
    Haptics::AndroidVibrate(60000, 127);
    Haptics::AndroidCancelVibrations();
    Engine::Handheld::Vibrate();
    EXPECT_TRUE(world.Backend().deviceHaptics.empty());
    // Four requests give five entries: the first "Vibrate" comes from inside PlayHaptic, the last
    // one from Handheld::Vibrate.
    EXPECT_EQ(Names(world.Haptics()),
              (std::vector<std::string>{"PlayHaptic", "Vibrate", "AndroidVibrate", "AndroidCancelVibrations", "Vibrate"}));
    const auto vibrate = world.Haptics().Calls("AndroidVibrate");
    ASSERT_EQ(vibrate.size(), 1u);
    EXPECT_EQ(vibrate[0].milliseconds, 60000);
    EXPECT_EQ(vibrate[0].amplitude, 127);

    // The third argument is now true, which lets a rumble through even on desktop. The 2 passed
    // last shows up in the device entry.
    Haptics::PlayHaptic(HapticKind::HeavyImpact, true, true, nullptr, 2);
    EXPECT_EQ(world.Backend().deviceHaptics, (std::vector<std::string>{"rumble 2 100% 80"}));
}

// A phone's browser runs on no phone platform, but its backend has a vibrator.
TEST(Haptics, ABackendWithAVibratorVibratesOnAnyPlatform) {
    OnPlatform web(Engine::RuntimePlatform::WebGLPlayer);
    Engine::Testing::World world;
    // Set on the backend before the first request. Without a vibrator, a platform that is not a
    // phone sends no vibration, as the desktop test shows.
    world.Backend().hasVibrator = true;
    EXPECT_TRUE(Haptics::HapticsSupported());
    Haptics::PlayHaptic(HapticKind::HeavyImpact, true, false);
    Engine::Handheld::Vibrate();
    EXPECT_EQ(world.Backend().deviceHaptics, (std::vector<std::string>{"vibrate 80 255", "vibrate 400 255"}));
}

TEST(Haptics, AndroidVibratorGetsClampedAmplitudesAndTheHeavyDuration) {
    OnPlatform android(Engine::RuntimePlatform::Android);
    Engine::Testing::World world;
    EXPECT_EQ(Haptics::HeavyDuration(), 80);
    // Amplitudes are clamped to 0 to 255: 300 becomes 255 and -4 becomes 0. The duration of 500
    // passes unchanged.
    Haptics::AndroidVibrate(500, 300);
    Haptics::AndroidVibrate(500, -4);
    Haptics::AndroidCancelVibrations();
    Haptics::PlayHaptic(HapticKind::HeavyImpact, true, false);
    Haptics::SetHeavyDuration(120);
    Haptics::PlayHaptic(HapticKind::HeavyImpact);
    EXPECT_EQ(world.Backend().deviceHaptics, (std::vector<std::string>{"vibrate 500 255", "vibrate 500 0", "cancel",
                                                                       "vibrate 80 255", "vibrate 120 255"}));
    // The setting belongs to its runtime.
    Engine::Testing::World fresh;
    EXPECT_EQ(Haptics::HeavyDuration(), 80);
}

TEST(Haptics, LaterPulsesRunOnTheRunnerAndStopWithItsRoutines) {
    struct Case {
        const char* name;
        bool withRunner;
        bool stopRoutines;
        std::size_t pulses;
    };
    // The first pulse is played at once and needs no runner. The other two run as routines, so
    // they are lost when the routines are stopped or when there is no component to run them.
    for (const Case c : {Case{"runner", true, false, 3}, Case{"stopped", true, true, 1}, Case{"no runner", false, false, 1}}) {
        SCOPED_TRACE(c.name);
        OnPlatform android(Engine::RuntimePlatform::Android);
        Engine::Testing::World world({.step = 0.05});
        auto& runner = world.CreateObject("runner").AddComponent<Engine::Component>();
        Haptics::PlayHaptic(HapticKind::Failure, false, true, c.withRunner ? &runner : nullptr, -1);
        EXPECT_EQ(world.Haptics().Calls("Pulse").size(), 1u);
        if (c.stopRoutines) runner.StopAllRoutines();
        world.Step(2);  // 0.1 s
        // After 0.1 s the full sequence has reached its second pulse and the cut-off cases are
        // still at 1, hence the smaller of c.pulses and 2.
        EXPECT_EQ(world.Haptics().Calls("Pulse").size(), std::min<std::size_t>(c.pulses, 2));
        world.Step(3);
        EXPECT_EQ(world.Haptics().Calls("Pulse").size(), c.pulses);
        // Every pulse reached both the vibrator and the controllers.
        EXPECT_EQ(world.Backend().deviceHaptics.size(), 2 * c.pulses);
    }
}

}  // namespace
