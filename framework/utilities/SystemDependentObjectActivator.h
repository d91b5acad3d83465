#pragma once
// SystemDependentObjectActivator: switches its object on or off, by the
// platform the game runs on, each time a scene has loaded.
//
// Note for designers: the check runs after the scene's objects were created
// and enabled, so an object switched off here has already run its creation
// and enabling steps; one switched on here runs them at that moment.
//
// A start-up hook (before the first scene) subscribes one class-wide handler
// to the scene-loaded notification for the whole run. For every loaded scene
// (the first and each later one, single or additive) it walks the scene's
// root objects in order and every activator below each, inactive objects
// included. At most one activator per object.

#include <cstdint>

#include "engine/runtime/Runtime.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/scene/Component.h"

namespace Engine {
class Registry;
class Scene;
}  // namespace Engine

namespace Varrow {

class SystemDependentObjectActivator : public Engine::Component {
public:
    enum class Action : std::int32_t { DoNothing = 0, Activate = 1, Deactivate = 2 };
    friend constexpr auto EnumMembers(Action) {
        return std::to_array<Engine::EnumMember<Action>>(
            {{"DoNothing", Action::DoNothing}, {"Activate", Action::Activate}, {"Deactivate", Action::Deactivate}});
    }

    Action IfDesktop = Action::DoNothing;
    Action IfAndorid = Action::DoNothing;
    Action IfIOs = Action::DoNothing;

    template <class B>
    static void Describe(B& t) {
        t.Field("IfDesktop", &SystemDependentObjectActivator::IfDesktop);
        t.Field("IfAndorid", &SystemDependentObjectActivator::IfAndorid);
        t.Field("IfIOs", &SystemDependentObjectActivator::IfIOs);
    }

    // The start-up hook (before the first scene), in the framework's registration list.
    static void OnBeforeSceneLoad();

private:
    static void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    static void CheckPlatform(SystemDependentObjectActivator& activator);
};

}  // namespace Varrow
