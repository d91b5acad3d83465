/*
 * Runs one pass over the joystick names in a coroutine started by OnStart, and writes the
 * resulting input type to the shared application settings.
 */
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "framework/inputs/ControllerWatcher.h"

#include "engine/input/Input.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/inputs/InputKeyHandlers.h"

namespace Varrow::Inputs {

void ControllerWatcher::OnStart() { StartRoutine(Watching()); }

Engine::Routine ControllerWatcher::Watching() {
    ApplicationSettingsBase& settings = ApplicationSettingsBase::Instance();
    for (const std::string& name : Engine::Input::GetJoystickNames()) {
        const bool blank = IsBlank(name);
        // The type is read anew for each name because the loop changes it: from Controller, the
        // names "" and "Pad" first set the default fallback, then Controller again.
        if (settings.CurrentInputType() == InputType::Controller) {
            if (!blank) break;
            settings.SetCurrentInputType(FallbackType);
        } else if (!blank) {
            settings.SetCurrentInputType(InputType::Controller);
            break;
        }
    }
    co_await Engine::WaitSecondsRealtime(Interval);
}

}  // namespace Varrow::Inputs
