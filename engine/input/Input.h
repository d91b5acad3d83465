#pragma once
// Input: the running engine's pointer and keys as sampled at the start of the
// frame. "Down" and "up" hold for the whole frame in which the change happened.
//
// The pointer is the mouse or the first touch; button 0 is its primary button
// (the left mouse button, or the finger being on the screen). Other buttons
// are not sampled and read as never held. The screen size is Screen::Width()
// and Screen::Height() (engine/platform/Application.h).

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Input {
public:
    // Pointer position in screen pixels, origin at the bottom left (z is 0).
    static Vector3 MousePosition();
    static bool MousePresent();
    // The pointer is a finger on a touch screen rather than a mouse.
    static bool PointerIsTouch();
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

    // Text typed during this frame (UTF-8; empty while text input is off).
    static const std::string& InputString();
    // Text input on (an input field has the focus: a phone shows its
    // keyboard) or off. The backend delivers typed text only while it is on.
    static void SetTextInputActive(bool active);
};

}  // namespace Engine
