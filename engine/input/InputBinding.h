#pragma once
// InputBinding: one control that drives an action. In content, one of:
//   {"key": "Space"}                       a key (or "Mouse1", "Mouse2")
//   {"mouseButton": 0}                     a mouse button, 0 to 2 (0 is the pointer's)
//   {"pointer": "Position"}                pointer position in pixels (or "Delta": movement this frame)
//   {"controllerButton": "South"}          a controller button
//   {"stick": "Left"}                      a stick as a 2D vector; {"stick": "Left", "axis": "X"} one axis
//   {"trigger": "Right"}                   a trigger, 0 to 1
//   {"composite": "2DVector", "up": "W", "down": "S", "left": "A", "right": "D"}
//   {"composite": "1DAxis", "negative": "LeftArrow", "positive": "RightArrow"}
// Controller controls read every connected controller and take the largest
// deflection; sticks and triggers have a dead zone of 0.2 (rescaled).

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/reflect/Codec.h"

namespace Engine {

struct BindingReading {
    Vector2 value{0, 0};
    float magnitude = 0;
    bool pressedThisFrame = false;  // a press that may already be released again
    // With pressedThisFrame: the value counting the keys pressed this frame as
    // held, so a press released again within the frame still has its value.
    Vector2 pressValue{0, 0};
    InputDevice device = InputDevice::None;
    std::string_view control;
};

struct InputBinding {
    static constexpr float PressPoint = 0.5f;
    static constexpr float StickDeadZone = 0.2f;

    enum class Kind : std::uint8_t { Key, MouseButton, PointerPosition, PointerDelta, ControllerButton, Stick, Trigger, Axis1D, Vector2D };
    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;  // Key; the positive key of Axis1D
    KeyCode negative = KeyCode::None;  // Axis1D
    KeyCode up = KeyCode::None, down = KeyCode::None, left = KeyCode::None, right = KeyCode::None;  // Vector2D
    int mouseButton = 0;
    Engine::ControllerButton button = Engine::ControllerButton::South;
    int side = 0;  // Stick, Trigger: 0 left, 1 right
    int component = -1;  // Stick: -1 both, 0 x, 1 y

    static InputBinding ForKey(KeyCode k) { return InputBinding{.kind = Kind::Key, .key = k}; }
    static InputBinding ForButton(Engine::ControllerButton b) { return InputBinding{.kind = Kind::ControllerButton, .button = b}; }
    static InputBinding ForAxis(KeyCode negativeKey, KeyCode positiveKey) {
        return InputBinding{.kind = Kind::Axis1D, .key = positiveKey, .negative = negativeKey};
    }
    static InputBinding ForKeys(KeyCode u, KeyCode d, KeyCode l, KeyCode r) {
        return InputBinding{.kind = Kind::Vector2D, .up = u, .down = d, .left = l, .right = r};
    }
    static InputBinding ForStick(int stickSide, int stickComponent = -1) {
        return InputBinding{.kind = Kind::Stick, .side = stickSide, .component = stickComponent};
    }

    BindingReading Read(const InputState& now, const InputState& before) const;

private:
    BindingReading ReadControllerButton(const InputState& now, const InputState& before) const;
    BindingReading ReadStick(const InputState& now) const;
    BindingReading ReadAxis1D(const InputState& now) const;
    BindingReading ReadVector2D(const InputState& now) const;
};

template <>
struct Codec<InputBinding> {
    static void Read(const Json& j, InputBinding& out, ReadContext& ctx);
    static Json Write(const InputBinding& b, WriteContext& ctx);
};

}  // namespace Engine
