#include "game/CharacterInput.h"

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
}

void CharacterInput::OnDisable() {
    _isTap = false;
    _inputDelta = {0, 0};
}

void CharacterInput::OnUpdate() {
    const Engine::Vector3 p = Input::MousePosition();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    _inputDelta = {(p.x - _mousePositionOld.x) / width * Sensitivity, (p.y - _mousePositionOld.y) / height * Sensitivity};
    _mousePositionOld = p;
    if (Input::GetMouseButtonDown(0)) {
        _startSwipePosition = {p.x, p.y};
        _isTap = true;
        OnTapStart.Invoke();
    }
    if (Input::GetMouseButtonUp(0)) {
        _endSwipePosition = {p.x, p.y};
        _isTap = false;
        OnSwipeDone.Invoke(_endSwipePosition - _startSwipePosition);
        OnTapEnd.Invoke();
    }
}

}  // namespace TheGame
