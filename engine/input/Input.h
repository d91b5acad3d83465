#pragma once
// Input: the running engine's input as sampled at the start of the frame.
// "Down" and "up" hold for the whole frame in which the change happened.
//
// The pointer is the mouse or the first touch; button 0 is its primary button
// (the left mouse button, or the finger being on the screen); 1 and 2 are the
// right and middle mouse buttons. The screen size is Screen::Width() and
// Screen::Height() (engine/platform/Application.h).
//
// Named buttons and axes come from the InputSettings asset (InputSettings.h);
// an unknown name reads as released / 0 and logs one error line per name.
// Action maps (InputActionMap.h) are the other way to read input.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace Engine {

struct InputState;

class Input {
public:
    // Pointer position in screen pixels, origin at the bottom left (z is 0).
    // The pointer's readers are inline: a runner reads them every frame.
    static Vector3 MousePosition() {
        const Vector2 p = CurrentState().pointerPosition;
        return {p.x, p.y, 0.0f};
    }
    static bool MousePresent();
    // The pointer is a finger on a touch screen rather than a mouse.
    static bool PointerIsTouch();
    // Held at the end of this frame's sampling.
    static bool GetMouseButton(int button) { return button == 0 ? CurrentState().pointerHeld : OtherButton(button); }
    // Pressed during this frame (also when it was released again in the same frame).
    static bool GetMouseButtonDown(int button) {
        if (button != 0) return OtherButtonDown(button);
        const InputState& now = CurrentState();
        return (now.pointerHeld && !PreviousState().pointerHeld) || HasEvent(now.pointerEvents, ButtonEvent::Down);
    }
    // Released during this frame (also when it was pressed in the same frame).
    static bool GetMouseButtonUp(int button) {
        if (button != 0) return OtherButtonUp(button);
        const InputState& now = CurrentState();
        return (!now.pointerHeld && PreviousState().pointerHeld) || HasEvent(now.pointerEvents, ButtonEvent::Up);
    }
    // The wheel's notches turned during this frame: y > 0 away from the player
    // (scrolls up), x > 0 to the right; 0 when it did not turn.
    static Vector2 MouseScrollDelta();

    // Keys (Mouse0 to Mouse2 are the mouse buttons).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed this frame.
    static bool AnyKey();
    static bool AnyKeyDown();

    // Named buttons: any of their keys or controller buttons.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Named axes: smoothed as the settings say, and raw (-1, 0 or 1).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Controller buttons and axes of one controller slot, or of any (-1).
    static bool GetControllerButton(ControllerButton button, int controller = -1);
    static bool GetControllerButtonDown(ControllerButton button, int controller = -1);
    // Raw, before dead zones; for -1 the largest deflection.
    static float GetControllerAxis(ControllerAxis axis, int controller = -1);
    // One name per controller slot; an empty name is a slot whose controller was unplugged.
    static std::vector<std::string> GetJoystickNames();

    // The device the player used last: keyboard, mouse, touch screen or controller.
    static InputDevice LastUsedDevice();

    // Text typed during this frame (UTF-8; empty while text input is off).
    static const std::string& InputString();
    // Text input is switched on and off through Application::SetTextInputActive.

    // The running engine's input of this frame and the one before (the
    // runtime owns and samples them); they throw a clear error when none runs.
    static void SetCurrent(const InputState* now, const InputState* previous);
    static const InputState& CurrentState() { return s_now ? *s_now : NoState(); }
    static const InputState& PreviousState() { return s_before ? *s_before : NoState(); }

private:
    [[noreturn, gnu::cold]] static const InputState& NoState();
    // Buttons 1 and 2 (keys Mouse1 and Mouse2); false for any other.
    static bool OtherButton(int button);
    static bool OtherButtonDown(int button);
    static bool OtherButtonUp(int button);
    static bool HasEvent(const std::vector<ButtonEvent>& events, ButtonEvent e) {
        for (ButtonEvent x : events)
            if (x == e) return true;
        return false;
    }
    static inline const InputState* s_now = nullptr;
    static inline const InputState* s_before = nullptr;
};

}  // namespace Engine
