/*
 * Answers input queries from two sampled states, this frame's and the previous one's, which
 * SetCurrent installs. A press or release is found in two ways: by comparing the held flags of
 * both frames, and by searching this frame's event lists, which also catch a change undone within
 * the frame. Named buttons are resolved through the InputSettings asset and then read from the
 * same states, while named axes are passed to InputSystem by index. The states must be installed
 * before a query reads them, or it throws.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {
const InputState& Now() { return Input::CurrentState(); }
const InputState& Before() { return Input::PreviousState(); }

bool Lists(const std::vector<ButtonEvent>& events, ButtonEvent e) {
    return !events.empty() && std::find(events.begin(), events.end(), e) != events.end();
}

bool KeyListed(const InputState& s, KeyCode key, ButtonEvent e) {
    return std::any_of(s.keyEvents.begin(), s.keyEvents.end(), [&](const KeyEvent& k) { return k.event == e && k.key == key; });
}

// A negative controller matches each slot; a number past the last slot matches none and reads as
// released.
bool ButtonHeld(const InputState& s, ControllerButton b, int controller) {
    for (std::size_t i = 0; i < s.controllers.size(); ++i)
        if ((controller < 0 || std::size_t(controller) == i) && s.controllers[i].Connected() && s.controllers[i].Held(b)) return true;
    return false;
}

// An unknown name is a content mistake: one error line per name and run.
void ReportUnknown(const char* kind, std::string_view name) {
    // Keyed by name alone, so a name missing both as a button and as an axis is logged once.
    // std::less<> lets count search with the string_view without building a string.
    static std::set<std::string, std::less<>> reported;
    if (reported.count(name)) return;
    reported.emplace(name);
    Log::Error("no input {} named '{}': add it to the InputSettings asset", kind, name);
}

// Missing settings are treated like an unknown name. The result points into the asset's Buttons
// list, so use it at once rather than keep it: a change to that list can invalidate it.
const InputButtonDefinition* FindButton(std::string_view name) {
    InputSettings* settings = InputSystem::Current().Settings();
    const int i = settings ? settings->FindButton(name) : -1;
    if (i < 0) {
        ReportUnknown("button", name);
        return nullptr;
    }
    return &settings->Buttons[std::size_t(i)];
}

bool ButtonDefHeld(const InputState& s, const InputButtonDefinition& b) {
    for (KeyCode k : b.Keys)
        if (k == KeyCode::Mouse0 ? s.pointerHeld : s.KeyHeld(k)) return true;
    for (ControllerButton c : b.ControllerButtons)
        if (ButtonHeld(s, c, -1)) return true;
    return false;
}

// Searches the events of keys and the pointer only; for controller buttons the callers depend on
// comparing the two frames.
bool ButtonDefListed(const InputState& s, const InputButtonDefinition& b, ButtonEvent e) {
    for (KeyCode k : b.Keys)
        if (k == KeyCode::Mouse0 ? Lists(s.pointerEvents, e) : KeyListed(s, k, e)) return true;
    return false;
}

int AxisIndex(std::string_view name) {
    InputSettings* settings = InputSystem::Current().Settings();
    const int i = settings ? settings->FindAxis(name) : -1;
    if (i < 0) ReportUnknown("axis", name);
    return i;
}
}  // namespace

// Keeps the pointers without copying, so both states must stay alive until the next SetCurrent.
// Passing null makes later queries throw through NoState.
void Input::SetCurrent(const InputState* now, const InputState* previous) {
    s_now = now;
    s_before = previous;
}

const InputState& Input::NoState() {
    throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
}

bool Input::MousePresent() { return Now().pointerPresent; }

Vector2 Input::MouseScrollDelta() { return Now().scrollDelta; }

bool Input::PointerIsTouch() { return Now().pointerSource == PointerSource::Touch; }

bool Input::OtherButton(int button) {
    // Relies on Mouse0, Mouse1 and Mouse2 being consecutive key codes: button 2 becomes Mouse0 +
    // 2. The range check keeps other numbers from reading unrelated keys.
    return button >= 1 && button <= 2 && GetKey(KeyCode(int(KeyCode::Mouse0) + button));
}

bool Input::OtherButtonDown(int button) {
    return button >= 1 && button <= 2 && GetKeyDown(KeyCode(int(KeyCode::Mouse0) + button));
}

bool Input::OtherButtonUp(int button) {
    return button >= 1 && button <= 2 && GetKeyUp(KeyCode(int(KeyCode::Mouse0) + button));
}

bool Input::GetKey(KeyCode key) {
    if (key == KeyCode::Mouse0) return GetMouseButton(0);
    return Now().KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    if (key == KeyCode::Mouse0) return GetMouseButtonDown(0);
    // A key tapped and released between two samples is held in neither state, so only its Down
    // event reveals it. In that frame GetKeyDown and GetKeyUp can both be true.
    return (Now().KeyHeld(key) && !Before().KeyHeld(key)) || KeyListed(Now(), key, ButtonEvent::Down);
}

bool Input::GetKeyUp(KeyCode key) {
    if (key == KeyCode::Mouse0) return GetMouseButtonUp(0);
    return (!Now().KeyHeld(key) && Before().KeyHeld(key)) || KeyListed(Now(), key, ButtonEvent::Up);
}

bool Input::AnyKey() { return Now().keysHeld.any() || Now().pointerHeld; }

bool Input::AnyKeyDown() {
    const InputState& now = Now();
    // The mask leaves keys held now but not before: 0110 now and 0010 before leave 0100, a new
    // press even though another key stayed down.
    return (now.keysHeld & ~Before().keysHeld).any() || GetMouseButtonDown(0) ||
           std::any_of(now.keyEvents.begin(), now.keyEvents.end(), [](const KeyEvent& e) { return e.event == ButtonEvent::Down; });
}

bool Input::GetButton(std::string_view name) {
    const InputButtonDefinition* b = FindButton(name);
    return b && ButtonDefHeld(Now(), *b);
}

bool Input::GetButtonDown(std::string_view name) {
    const InputButtonDefinition* b = FindButton(name);
    // The held test covers the button as a whole: pressing a second of its keys while the first is
    // down is no change there, and counts only through a listed Down event.
    return b && ((ButtonDefHeld(Now(), *b) && !ButtonDefHeld(Before(), *b)) || ButtonDefListed(Now(), *b, ButtonEvent::Down));
}

bool Input::GetButtonUp(std::string_view name) {
    const InputButtonDefinition* b = FindButton(name);
    return b && ((!ButtonDefHeld(Now(), *b) && ButtonDefHeld(Before(), *b)) || ButtonDefListed(Now(), *b, ButtonEvent::Up));
}

float Input::GetAxis(std::string_view name) { return InputSystem::Current().AxisValue(AxisIndex(name)); }

float Input::GetAxisRaw(std::string_view name) { return InputSystem::Current().AxisRawValue(AxisIndex(name)); }

bool Input::GetControllerButton(ControllerButton button, int controller) { return ButtonHeld(Now(), button, controller); }

bool Input::GetControllerButtonDown(ControllerButton button, int controller) {
    const InputState& now = Now();
    const InputState& before = Before();
    for (std::size_t i = 0; i < now.controllers.size(); ++i) {
        if (controller >= 0 && std::size_t(controller) != i) continue;
        // Compared slot by slot, so a button held on one controller does not hide a new press on
        // another. A slot absent from the previous frame counts as released.
        const bool was = i < before.controllers.size() && before.controllers[i].Held(button);
        if (now.controllers[i].Connected() && now.controllers[i].Held(button) && !was) return true;
    }
    return false;
}

float Input::GetControllerAxis(ControllerAxis axis, int controller) {
    float best = 0;
    const InputState& now = Now();
    for (std::size_t i = 0; i < now.controllers.size(); ++i) {
        if ((controller >= 0 && std::size_t(controller) != i) || !now.controllers[i].Connected()) continue;
        const float v = now.controllers[i].Axis(axis);
        // Compares magnitudes but keeps the sign: 0.3 and -0.8 give -0.8. On a tie the lower slot
        // wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

std::vector<std::string> Input::GetJoystickNames() {
    std::vector<std::string> names;
    // Disconnected slots are kept, so an index in the result is also the controller number the
    // other queries take.
    for (const ControllerState& c : Now().controllers) names.push_back(c.name);
    return names;
}

InputDevice Input::LastUsedDevice() { return InputSystem::Current().LastUsedDevice(); }

const std::string& Input::InputString() { return Now().textInput; }


}  // namespace Engine
