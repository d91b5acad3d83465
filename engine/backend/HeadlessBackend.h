#pragma once
// The headless backend: no window, no device. Time advances by a fixed step
// per frame as fast as the CPU allows; input is whatever the script set.
//
// [x] fixed time step          [x] scripted pointer, wheel, keys and typed text
// [x] screen size and resolutions (settable)
// [x] system suspend and resume (scripted, see systemPauses)
// [ ] drawing (tests draw frames on the CPU: render/software)
// [x] OpenURL (recorded)
// [x] audio: no device; the engine mixes into its headless device (AudioDevice.h)
// [x] vibration and rumble (recorded in deviceHaptics)

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

namespace Engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double fixedStep = 1.0 / 60.0) : _step(fixedStep) {}

    std::string_view Name() const override { return "headless"; }
    double BeginFrame(int) override { return _step; }
    void PollEvents(Runtime& runtime, InputState& input) override;
    bool PollReplacesInput() const override { return true; }  // the script is copied whole
    void Render(Runtime&) override {}

    int ScreenWidth() const override { return _resolution.width; }
    int ScreenHeight() const override { return _resolution.height; }
    std::vector<Resolution> Resolutions() const override { return _resolutions; }
    void SetResolution(int width, int height, bool fullScreen) override {
        _resolution = {width, height, _resolution.refreshRate};
        _fullScreen = fullScreen;
    }
    bool FullScreen() const override { return _fullScreen; }
    void SetFullScreen(bool fullScreen) override { _fullScreen = fullScreen; }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    void SetTextInputActive(bool active) override { textInputActive = active; }

    void Vibrate(std::int64_t milliseconds, int amplitude) override {
        if (!recordDeviceHaptics) return;
        deviceHaptics.push_back("vibrate " + std::to_string(milliseconds) + " " + std::to_string(amplitude));
    }
    void CancelVibration() override {
        if (recordDeviceHaptics) deviceHaptics.push_back("cancel");
    }
    void Rumble(int controllerId, float strength, std::int64_t milliseconds) override {
        if (!recordDeviceHaptics) return;
        deviceHaptics.push_back("rumble " + std::to_string(controllerId) + " " + std::to_string(int(strength * 100 + 0.5f)) +
                                "% " + std::to_string(milliseconds));
    }

    double FixedStep() const { return _step; }
    void SetFixedStep(double step) { _step = step; }

    // The scripted input, copied into the frame's input at each poll.
    InputState script;
    // Called at each poll before the script is copied (autoplay drives input here).
    std::function<void(InputState&)> inputDriver;
    std::vector<std::string> openedUrls;
    bool textInputActive = false;  // as the engine last asked
    // What reached the "device": "vibrate <ms> <amplitude>", "cancel", "rumble <id> <strength>% <ms>".
    std::vector<std::string> deviceHaptics;
    // Off for a player's run (--headless, benchmarks): nobody reads the
    // record, and it would grow with every contact.
    bool recordDeviceHaptics = true;
    bool hasVibrator = false;
    bool HasVibrator() const override { return hasVibrator; }
    // How often a player file was replaced or moved (FilesWritten).
    int filesWritten = 0;
    void FilesWritten() override { ++filesWritten; }
    // Scripted system events, delivered in order at the next poll:
    // true suspends the application, false resumes it.
    std::vector<bool> systemPauses;
    std::vector<Resolution> _resolutions{{720, 1280, 60}, {1080, 1920, 60}, {1280, 720, 60}, {1920, 1080, 60}};

private:
    double _step;
    Resolution _resolution{720, 1280, 60};
    bool _fullScreen = false;
};

}  // namespace Engine
