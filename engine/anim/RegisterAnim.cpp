/*
 * Enters the animation enums and types in the given registry under the names by which they are
 * looked up.
 */
#include "engine/anim/RegisterAnim.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterAnim(Registry& registry) {
    registry.Enum<AnimatedProperty>("AnimatedProperty", {{"LocalPosition", AnimatedProperty::LocalPosition},
                                                         {"LocalScale", AnimatedProperty::LocalScale},
                                                         {"Alpha", AnimatedProperty::Alpha},
                                                         {"Color", AnimatedProperty::Color}});
    // These pairs repeat the EnumMembers list beside the enum, as do those of AnimatorUpdateMode
    // below; a new value belongs in both places.
    registry.Enum<AnimatorParameterType>("AnimatorParameterType", {{"Trigger", AnimatorParameterType::Trigger}});
    registry.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                             {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    registry.Type<AnimationClip>("AnimationClip");
    registry.Type<AnimatorController>("AnimatorController");
    registry.Type<Animator>("Animator");
    // Registers only the base; a concrete behaviour needs its own entry, because the state
    // behaviour reader finds it by its type name.
    registry.Type<StateMachineBehaviour>("StateMachineBehaviour");
}

}  // namespace Engine
