#pragma once
// InputHandlerBase: a device-level input handler that watches one source of
// the engine's direct input queries and fires serializable events. Handlers
// belong to an InputHandlersGroup, which enables and disables them (only the
// active group's handlers run). A handler runs only while its InputDevice
// matches the settings' current input type (Undefined on either side counts
// as a match); the flag follows the type's change notification.
//
// Lifecycle: created: registers with HandlersGroup if set (which disables
// it) and subscribes to the input type; first frame: with
// SearchGroupInParentOnStart, takes the nearest group on its object or above
// and registers with it, then checks the device; every frame: UpdateInput()
// if the device is selected; destroyed: unregisters and unsubscribes.
//
// Deprecated: action maps (ActionMapHandlerBase) replace these handlers.

#include "engine/events/Notification.h"
#include "engine/scene/Component.h"
#include "framework/InputType.h"

namespace Varrow::Inputs {

class InputHandlersGroup;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

class [[deprecated]] InputHandlerBase : public Engine::Component {
public:
    Engine::Ref<InputHandlersGroup> HandlersGroup;
    bool SearchGroupInParentOnStart = true;
    InputType InputDevice = InputType::Undefined;

    template <class B>
    static void Describe(B& t) {
        t.Field("HandlersGroup", &InputHandlerBase::HandlersGroup);
        t.Field("SearchGroupInParentOnStart", &InputHandlerBase::SearchGroupInParentOnStart);
        t.Field("InputDevice", &InputHandlerBase::InputDevice);
    }

protected:
    bool InputDeviceIsSelectedInSettings() const { return _inputDeviceIsSelectedInSettings; }
    virtual void UpdateInput() = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CheckDevice(InputType current);

    bool _inputDeviceIsSelectedInSettings = false;
    Engine::ScopedSubscription _inputTypeChange;
};

#pragma GCC diagnostic pop

}  // namespace Varrow::Inputs
