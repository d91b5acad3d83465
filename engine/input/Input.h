#pragma once
// Input: the running engine's pointer and keys as sampled at the start of the
// frame. "Down" and "up" hold for the whole frame in which the change happened.
//
// The pointer is the mouse or the first touch; button 0 is its primary button
// (the left mouse button, or the finger being on the screen). Other buttons
// are not sampled and read as never held. The screen size is Screen::Width()
// and Screen::Height() (engine/platform/Application.h).

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

struct InputState;

class Input {
public:
    // Pointer position in screen pixels, origin at the bottom left (z is 0).
    static Vector3 MousePosition();
    static bool MousePresent();
    // Held at the end of this frame's sampling.
    static bool GetMouseButton(int button);
    // Pressed during this frame (also when it was released again in the same frame).
    static bool GetMouseButtonDown(int button);
    // Released during this frame (also when it was pressed in the same frame).
    static bool GetMouseButtonUp(int button);

    // Keys by name, as the backend reports them ("space", "left", "a", ...).
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    // The running engine's input of this frame and the one before (the
    // runtime owns and samples them).
    static void SetCurrent(const InputState* now, const InputState* previous);
};

}  // namespace Engine
