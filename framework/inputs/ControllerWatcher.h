#pragma once
// ControllerWatcher: before its first frame, walks the engine's controller
// names (a blank name is an empty slot) and switches the settings' current
// input type: to Controller at the first connected controller; back to
// FallbackType for an empty slot while the type is Controller. The list
// empty leaves the type as it is. The settings file is not saved. After the
// check it waits Interval seconds of real time; nothing follows the wait.
// Deprecated, with the handlers.

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/InputType.h"

namespace Varrow::Inputs {

class [[deprecated]] ControllerWatcher : public Engine::Component {
public:
    float Interval = 2.0f;
    InputType FallbackType = InputType::MouseAndKeyboard;

    template <class B>
    static void Describe(B& t) {
        t.Field("Interval", &ControllerWatcher::Interval);
        t.Field("FallbackType", &ControllerWatcher::FallbackType);
    }

protected:
    void OnStart() override;

private:
    Engine::Routine Watching();
};

}  // namespace Varrow::Inputs
