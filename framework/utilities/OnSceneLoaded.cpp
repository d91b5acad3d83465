/*
 * Forwards three life-cycle hooks to events, then switches itself off after an update.
 */
#include "framework/utilities/OnSceneLoaded.h"

namespace Varrow {

void OnSceneLoaded::OnCreate() { PreAwake.Invoke(); }

void OnSceneLoaded::OnStart() { PreStart.Invoke(); }

void OnSceneLoaded::OnUpdate() {
    PreFirstUpdate.Invoke();
    SetEnabled(false);
}

}  // namespace Varrow
