#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "framework/inputs/RegisterInputs.h"

#include "engine/reflect/Registry.h"
#include "framework/inputs/AssetActionMapHandler.h"
#include "framework/inputs/ControllerWatcher.h"
#include "framework/inputs/CustomActionMapHandler.h"
#include "framework/inputs/InputAxisHandler.h"
#include "framework/inputs/InputHandlersGroup.h"
#include "framework/inputs/InputKeyHandlers.h"

namespace Varrow::Inputs {

void RegisterInputs(Engine::Registry& registry) {
    // The name is a separate string, so renaming a class leaves its registered name as it was
    // until this text changes too.
    registry.Type<InputHandlersGroup>("InputHandlersGroup");
    registry.Type<InputHandlerBase>("InputHandlerBase");
    registry.Type<InputKeyHandler>("InputKeyHandler");
    registry.Type<InputButtonHandler>("InputButtonHandler");
    registry.Type<InputAxisHandler>("InputAxisHandler");
    registry.Type<AnyInputKeyHandler>("AnyInputKeyHandler");
    registry.Type<InputMobileHandler>("InputMobileHandler");
    registry.Type<ControllerWatcher>("ControllerWatcher");
    registry.Type<ActionMapHandlerBase>("ActionMapHandlerBase");
    registry.Type<AssetActionMapHandler>("AssetActionMapHandler");
    registry.Type<CustomActionMapHandler>("CustomActionMapHandler");
}

}  // namespace Varrow::Inputs
