#pragma once
// InputSystem: the running engine's input service. At the input stage of each
// frame (right after the backend was polled) it, in this order:
//  1. notes the device used last (a key, a click, a touch, a controller button
//     or a stick pushed past half way);
//  2. moves the named axes of the InputSettings asset (InputSettings.h);
//  3. evaluates every enabled action map, in the order they were enabled.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/events/Notification.h"
#include "engine/input/InputState.h"

namespace Engine {

class AssetDatabase;
class InputActionMap;
class InputSettings;

class InputSystem : public Service {
public:
    static InputSystem& Current() { return ServiceSet::Current().Get<InputSystem>(); }

    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::Input); }

    // The settings asset in use (the first loaded), or null.
    InputSettings* Settings();
    // Smoothed and raw value of an axis of Settings() by index.
    float AxisValue(int index) const;
    float AxisRawValue(int index) const;

    InputDevice LastUsedDevice() const { return _lastDevice; }
    // Fired at the input stage when the device used last changes (old, new).
    Notification<InputDevice, InputDevice> OnLastUsedDeviceChange;

    void AddEnabledMap(InputActionMap& map);
    void RemoveEnabledMap(InputActionMap& map);
    std::size_t EnabledMapCount() const;

private:
    InputSettings* SearchSettings(const AssetDatabase& assets);
    void TrackDevice(const InputState& now, const InputState& before);
    void UpdateAxes(InputSettings* settings, const InputState& now, float dt);

    Ref<InputSettings> _settings;
    static constexpr std::uint64_t kNoSearch = ~std::uint64_t(0);
    std::uint64_t _missingAt = kNoSearch;  // AssetDatabase::Version() when a search found none
    std::vector<float> _axes, _keyAxes, _rawAxes;
    std::vector<Ref<InputActionMap>> _maps;
    int _evaluating = 0;
    InputDevice _lastDevice = InputDevice::None;
};

}  // namespace Engine
