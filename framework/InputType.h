#pragma once
// The input device the player uses; stored and passed as its integer value.

namespace Varrow {

enum class InputType : int { Undefined = 0, MouseAndKeyboard = 1, Controller = 2, Touchscreen = 3 };

}  // namespace Varrow
