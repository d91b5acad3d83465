#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
const InputState& Now() { return Runtime::Current().CurrentInput(); }
const InputState& Before() { return Runtime::Current().PreviousInput(); }

bool Lists(const std::vector<ButtonEvent>& events, ButtonEvent e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

bool KeyHeld(const InputState& s, std::string_view key) { return s.keysHeld.count(std::string(key)) > 0; }

bool KeyListed(const InputState& s, std::string_view key, ButtonEvent e) {
    return std::any_of(s.keyEvents.begin(), s.keyEvents.end(),
                       [&](const KeyEvent& k) { return k.event == e && k.key == key; });
}
}  // namespace

Vector3 Input::MousePosition() {
    const Vector2 p = Now().pointerPosition;
    return {p.x, p.y, 0.0f};
}

bool Input::MousePresent() { return Now().pointerPresent; }

bool Input::PointerIsTouch() { return Now().pointerIsTouch; }

bool Input::GetMouseButton(int button) { return button == 0 && Now().pointerHeld; }

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    const InputState& now = Now();
    return (now.pointerHeld && !Before().pointerHeld) || Lists(now.pointerEvents, ButtonEvent::Down);
}

bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return false;
    const InputState& now = Now();
    return (!now.pointerHeld && Before().pointerHeld) || Lists(now.pointerEvents, ButtonEvent::Up);
}

bool Input::GetKey(std::string_view key) { return KeyHeld(Now(), key); }

bool Input::GetKeyDown(std::string_view key) {
    return (KeyHeld(Now(), key) && !KeyHeld(Before(), key)) || KeyListed(Now(), key, ButtonEvent::Down);
}

bool Input::GetKeyUp(std::string_view key) {
    return (!KeyHeld(Now(), key) && KeyHeld(Before(), key)) || KeyListed(Now(), key, ButtonEvent::Up);
}

const std::string& Input::InputString() { return Now().textInput; }

void Input::SetTextInputActive(bool active) { Runtime::Current().GetBackend().SetTextInputActive(active); }

}  // namespace Engine
