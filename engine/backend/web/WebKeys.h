#pragma once
// Browser keyboard events in the engine's key codes. Keys go by
// KeyboardEvent.code, the physical key (as the window backend's do), so a
// layout that moves letters moves no binding; typed text goes by `key`.

#include <string_view>

#include "engine/input/KeyCode.h"

namespace Engine {

// The key code of a KeyboardEvent.code ("KeyA", "Digit1", "ArrowLeft",
// "ShiftRight", "Numpad7", "F11", ...); KeyCode::None for keys the engine
// has no code for.
KeyCode WebKeyCode(std::string_view code);
// True when a KeyboardEvent.key is one typed character (not "Enter",
// "ArrowLeft", "Dead", ...).
bool IsTypedCharacter(std::string_view key);
// Keys the page keeps from the browser (scrolling, focus moves, F11, F3).
bool WebKeyKeptFromPage(KeyCode key);

}  // namespace Engine
