#pragma once
// InputTypeFromDevice: keeps the settings' current input type on the device
// the player used last (a key or a click: MouseAndKeyboard; a touch:
// Touchscreen; a controller button or stick: Controller). The change is made
// in memory only; nothing is saved.

#include "engine/events/Notification.h"
#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "framework/InputType.h"

namespace TheGame {

class InputTypeFromDevice : public Engine::Component {
public:
    static Varrow::InputType TypeOf(Engine::InputDevice device);

protected:
    void OnStart() override;

private:
    Engine::ScopedSubscription _deviceChange;
};

}  // namespace TheGame
