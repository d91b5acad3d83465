/*
 * Enters the utility components in the registry under fixed names, then adds the start-up hook
 * that one of them depends on.
 */
#include "framework/utilities/RegisterUtilities.h"

#include "engine/reflect/Registry.h"
#include "framework/utilities/FramerateFreezer.h"
#include "framework/utilities/LoadScene.h"
#include "framework/utilities/OnSceneLoaded.h"
#include "framework/utilities/OpenURL.h"
#include "framework/utilities/SystemDependentObjectActivator.h"

namespace Varrow {

void RegisterUtilities(Engine::Registry& registry) {
    registry.Type<OnSceneLoaded>("OnSceneLoaded");
    registry.Type<LoadScene>("LoadScene");
    registry.Type<OpenURL>("OpenURL");
    registry.Type<FramerateFreezer>("FramerateFreezer");
    registry.Type<SystemDependentObjectActivator>("SystemDependentObjectActivator");
    // Registering the type does not subscribe it to scene loads; the hook does that, once for the
    // class.
    SystemDependentObjectActivator::RegisterHooks(registry);
}

}  // namespace Varrow
