/*
 * Each UpdateInput polls the engine's Input once and turns the answers into events. The key,
 * button and any-key handlers store nothing between calls and take the down, held and up states
 * from Input, while the axis handler finds its starts and stops by comparing the new reading with
 * the one its previous call saved.
 */
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "framework/inputs/InputKeyHandlers.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/input/Input.h"
#include "framework/inputs/InputAxisHandler.h"

namespace Varrow::Inputs {

using Engine::Input;

bool IsBlank(const std::string& text) {
    // all_of is true for an empty range, so an empty name counts as blank. The unsigned char
    // parameter matters because isspace is undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void InputKeyHandler::UpdateInput() {
    if (Key == Engine::KeyCode::None) return;
    if (Input::GetKeyDown(Key)) OnKeyDown.Invoke();
    if (Input::GetKey(Key)) WhileKeyHold.Invoke();
    if (Input::GetKeyUp(Key)) OnKeyUp.Invoke();
}

void InputButtonHandler::UpdateInput() {
    if (IsBlank(ButtonName)) return;
    if (Input::GetButtonDown(ButtonName)) OnButtonDown.Invoke();
    if (Input::GetButton(ButtonName)) WhileButtonHold.Invoke();
    if (Input::GetButtonUp(ButtonName)) OnButtonUp.Invoke();
}

void AnyInputKeyHandler::UpdateInput() {
    if (Input::AnyKeyDown()) OnAnyKeyDown.Invoke();
    if (Input::AnyKey()) WhileAnyKeyHold.Invoke();
}

void InputMobileHandler::UpdateInput() { throw std::logic_error("InputMobileHandler is not implemented"); }

void InputAxisHandler::UpdateInput() {
    if (IsBlank(AxisName)) return;
    _currentValue = Input::GetAxis(AxisName);
    const float value = _currentValue;
    Value.Invoke(_lastValue, value);
    if (value != _lastValue) OnValueChange.Invoke(_lastValue, value);
    if (value == 0) {
        // Readings 0, 0.5, -0.5, 0 fire OnAxisStart(0, 0.5), then only the negative hold for the
        // sign flip, then OnAxisStop(-0.5, 0).
        if (_lastValue != 0) OnAxisStop.Invoke(_lastValue, 0);
    } else if (value > 0) {
        if (_lastValue == 0) OnAxisStart.Invoke(0, value);
        WhileAxisPositiveHold.Invoke(_lastValue, value);
    } else {
        if (_lastValue == 0) OnAxisStart.Invoke(0, value);
        WhileAxisNegativeHold.Invoke(_lastValue, value);
    }
    // Saved last, since the events above still need the previous reading.
    _lastValue = value;
}

}  // namespace Varrow::Inputs
