/*
 * Passes each change of the last used device on to the application settings as an input type. Only
 * changes after OnStart count; the device in use at that moment is not read.
 */
#include "game/InputTypeFromDevice.h"

#include "engine/input/InputSystem.h"
#include "framework/ApplicationSettingsBase.h"

namespace TheGame {

using Engine::InputDevice;
using Varrow::InputType;

InputType InputTypeFromDevice::TypeOf(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
        case InputDevice::Mouse: return InputType::MouseAndKeyboard;
        case InputDevice::Touchscreen: return InputType::Touchscreen;
        case InputDevice::Controller: return InputType::Controller;
        case InputDevice::None: break;
    }
    return InputType::Undefined;
}

void InputTypeFromDevice::OnStart() {
    auto follow = [](InputDevice device) {
        // TypeOf would turn None into Undefined, so it is skipped and the last known type stays.
        if (device != InputDevice::None) Varrow::ApplicationSettingsBase::Instance().SetCurrentInputType(TypeOf(device));
    };
    _deviceChange = Engine::InputSystem::Current().OnLastUsedDeviceChange.Subscribe([follow](InputDevice, InputDevice now) { follow(now); });
}

}  // namespace TheGame
