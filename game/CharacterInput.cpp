/*
 * Merges the pointer and the Run action into one held state, and pointer movement and Steer into
 * one delta. The action callbacks only record what happened; OnUpdate handles the pointer first,
 * then the recorded Run changes, and is the one place that fires events.
 */
#include "game/CharacterInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace TheGame {

using Engine::Input;

void CharacterInput::OnEnable() {
    const Engine::Vector3 p = Input::MousePosition();
    if (Input::GetMouseButton(0)) {
        _startSwipePosition = {p.x, p.y};
        _isTap = true;
    }
    _mousePositionOld = p;
    _runTap = _runHeld;
    // Drops changes recorded while disabled; otherwise a press and release made in that time would
    // fire both tap events now.
    _runPressed = _runReleased = false;
}

void CharacterInput::OnDisable() {
    _isTap = false;
    _runTap = false;
    _inputDelta = {0, 0};
}

void CharacterInput::Run(const Engine::CallbackContext& context) {
    // Testing _runHeld makes repeated Performed calls count as one press.
    if (context.Performed() && !_runHeld) {
        _runHeld = true;
        _runPressed = true;
    } else if (context.Canceled() && _runHeld) {
        _runHeld = false;
        _runReleased = true;
    }
}

void CharacterInput::Steer(const Engine::CallbackContext& context) {
    _steer = context.Canceled() ? 0.0f : std::clamp(context.ReadValueAsFloat(), -1.0f, 1.0f);
}

void CharacterInput::OnUpdate() {
    const Engine::Vector3 p = Input::MousePosition();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // A move of 108 pixels on a screen 1080 wide gives 0.1 at Sensitivity 1.
    _inputDelta = {(p.x - _mousePositionOld.x) / width * Sensitivity, (p.y - _mousePositionOld.y) / height * Sensitivity};
    _inputDelta.x += _steer * SteerSpeed * Engine::Time::DeltaTime() * Sensitivity;
    _mousePositionOld = p;
    if (Input::GetMouseButtonDown(0)) {
        _startSwipePosition = {p.x, p.y};
        const bool wasHeld = IsTap();
        _isTap = true;
        if (!wasHeld) OnTapStart.Invoke();
    }
    if (Input::GetMouseButtonUp(0)) {
        _endSwipePosition = {p.x, p.y};
        _isTap = false;
        OnSwipeDone.Invoke(_endSwipePosition - _startSwipePosition);
        if (!IsTap()) OnTapEnd.Invoke();
    }
    // Run: a press and a release since the last frame run in that order.
    const bool pressed = std::exchange(_runPressed, false), released = std::exchange(_runReleased, false);
    if (pressed) {
        const bool wasHeld = IsTap();
        _runTap = true;
        if (!wasHeld) OnTapStart.Invoke();
    }
    if (released && _runTap) {
        // Not simply false: if Run was let go and pressed again since the last frame, _runHeld is
        // true, the hold goes on and OnTapEnd stays silent.
        _runTap = _runHeld;
        if (!IsTap()) OnTapEnd.Invoke();
    }
}

}  // namespace TheGame
