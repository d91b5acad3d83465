#pragma once
// The input device the player uses; stored and passed as its integer value.

#include "engine/reflect/EnumInfo.h"

namespace Varrow {

enum class InputType : int { Undefined = 0, MouseAndKeyboard = 1, Controller = 2, Touchscreen = 3 };
constexpr auto EnumMembers(InputType) {
    return std::to_array<Engine::EnumMember<InputType>>({{"Undefined", InputType::Undefined},
                                                         {"MouseAndKeyboard", InputType::MouseAndKeyboard},
                                                         {"Controller", InputType::Controller},
                                                         {"Touchscreen", InputType::Touchscreen}});
}

}  // namespace Varrow
