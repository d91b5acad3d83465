/*
 * Fills the enum name tables that reflection uses and registers the two input asset types under
 * their content names.
 */
#include "engine/input/RegisterInput.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSettings.h"
#include "engine/reflect/Registry.h"

namespace Engine {

namespace {
template <class E>
void Names(int count, std::string_view (*name)(E)) {
    // The list is static, so clearing it first keeps a second registration from duplicating
    // entries. The loop relies on enumerators running from 0 without gaps.
    EnumInfo<E>::members.clear();
    for (int i = 0; i < count; ++i) EnumInfo<E>::members.emplace_back(std::string(name(E(i))), E(i));
}
}  // namespace

void RegisterInput(Registry& registry) {
    Names<KeyCode>(KeyCodeCount, &KeyName);
    Names<ControllerButton>(ControllerButtonCount, &ControllerButtonName);
    Names<ControllerAxis>(ControllerAxisCount, &ControllerAxisName);
    registry.Type<InputSettings>("InputSettings");
    registry.Type<InputActionAsset>("InputActionAsset");
}

}  // namespace Engine
