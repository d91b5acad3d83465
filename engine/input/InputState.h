#pragma once
// The input a backend samples once per frame.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// A change of a button within one frame, in the order it happened.
enum class ButtonEvent { Down, Up };

struct KeyEvent {
    std::string key;
    ButtonEvent event;
};

struct InputState {
    // The pointer: mouse, or the first touch. Pixels, origin at the bottom left.
    Vector2 pointerPosition{0, 0};
    // The primary button (mouse button 0, or the first touch) at the end of the frame.
    bool pointerHeld = false;
    bool pointerPresent = true;
    // The pointer is a finger (touch screen), not a mouse: it rests on
    // nothing between touches, so the UI sees it only while it is down.
    bool pointerIsTouch = false;
    // Presses and releases of the primary button during this frame. A backend
    // that sees a press and a release between two frames lists both, so
    // "went down" and "went up" both hold although pointerHeld did not change.
    std::vector<ButtonEvent> pointerEvents;
    std::set<std::string> keysHeld;  // key names, e.g. "space", "left", "a"
    std::vector<KeyEvent> keyEvents;  // presses and releases during this frame
    std::string textInput;  // text typed during this frame (UTF-8), while text input is on
    std::vector<std::string> controllers;
};

}  // namespace Engine
