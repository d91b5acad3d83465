/*
 * Registers three components under literal names, so renaming a class leaves its registered name
 * unchanged until the string is edited too.
 */
#include "game/RegisterControls.h"

#include "engine/reflect/Registry.h"
#include "game/ControlsHint.h"
#include "game/InputTypeFromDevice.h"
#include "game/PauseMenuController.h"

namespace TheGame {

void RegisterControls(Engine::Registry& registry) {
    registry.Type<PauseMenuController>("PauseMenuController");
    registry.Type<ControlsHint>("ControlsHint");
    registry.Type<InputTypeFromDevice>("InputTypeFromDevice");
}

}  // namespace TheGame
