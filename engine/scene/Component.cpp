/*
 * Turns enabling and routine calls on a component into work for the current SceneHost, which
 * activates components and owns the routine scheduler. A component not yet created or already torn
 * down only records its enabled flag.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    SceneHost* r = SceneHost::TryCurrent();
    if (!r || !_created || _tornDown) return;
    if (enabled) {
        r->ActivateComponent(*this);
    } else if (_activeAndEnabled) {
        // The flag drops before the hook runs, so OnDisable sees IsActiveAndEnabled() false and a
        // throw cannot leave the component counted as active.
        SetActiveAndEnabled(false);
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Error("{} (in {}.OnDisable on {})", e.what(), TypeName(), _owner->Name());
        }
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_owner || !_owner->ActiveInHierarchy() || _tornDown) {
        Log::Error("routine not started: {} on {} is not active (routines run only on active objects)", TypeName(),
                   _owner ? _owner->Name() : std::string("?"));
        return {};
    }
    // Set before Start, whose call already runs the first step: teardown begun from inside that
    // step must know there are routines.
    _startedRoutines = true;
    return SceneHost::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { SceneHost::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { SceneHost::Current().Routines().StopAll(*this); }

std::string Component::DescribeRoutineOwner() const {
    return std::string(TypeName()) + " on " + (_owner ? _owner->Name() : std::string("?"));
}

}  // namespace Engine
