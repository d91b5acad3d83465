/*
 * Compares the strongest reading among an action's bindings with the phase the action is in, and
 * turns the difference into callbacks. The owning map calls OnMapEnabled first, then Evaluate,
 * then OnMapDisabled; the last two report through Fire, which builds a context and hands it to the
 * callback list of that phase. The value is stored before a callback runs, so polling the action
 * from inside one matches the context. The id helpers at the end serve the maps too.
 */
#include "engine/input/InputAction.h"

#include <cmath>
#include <random>

#include "engine/input/InputActionMap.h"

namespace Engine {

// ---------------------------------------------------------------- context

float CallbackContext::ReadValueAsFloat() const {
    // A vector (0.6, 0.8) reads as 1. The other types return x with its sign, and so does a
    // context without an action.
    if (action && action->ActionType() == InputActionType::Vector2) return glm::length(value);
    return value.x;
}

std::string CallbackContext::ControlPath() const {
    // Indexed by the device's numeric value, so the order must match InputDevice.
    static constexpr const char* kDevices[] = {"None", "Keyboard", "Mouse", "Touchscreen", "Controller"};
    return std::string(kDevices[std::size_t(device)]) + "/" + std::string(control);
}

// ---------------------------------------------------------------- callbacks

std::uint64_t ActionCallbacks::Add(Callback callback) {
    // Incremented first, so ids start at 1 and a caller can keep 0 for "not registered".
    const auto id = ++_nextId;
    _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(callback), true}));
    return id;
}

void ActionCallbacks::Remove(std::uint64_t id) {
    for (auto& e : _entries)
        if (e->id == id && e->alive) {
            // Only marked here: erasing during a dispatch would shift the entries Invoke is
            // indexing and could destroy the function that is running.
            e->alive = false;
            _removed = true;
        }
    if (_dispatching == 0 && _removed) {
        std::erase_if(_entries, [](const auto& e) { return !e->alive; });
        _removed = false;
    }
}

std::size_t ActionCallbacks::Count() const {
    std::size_t n = 0;
    for (const auto& e : _entries) n += e->alive ? 1 : 0;
    return n;
}

void ActionCallbacks::Invoke(const CallbackContext& context) {
    // Callbacks added during the dispatch wait for the next one; removed ones
    // stay in place, marked, until it ends. Entries are held by pointer, so a
    // callback that adds another does not move the one being called.
    ++_dispatching;
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        // Tested just before the call, so a callback removed by an earlier one in the same
        // dispatch is skipped.
        if (e.alive) e.fn(context);
    }
    --_dispatching;
    // A callback may cause a nested Invoke on this list; only the outermost one, back at depth 0,
    // erases the marked entries.
    if (_dispatching == 0 && _removed) {
        std::erase_if(_entries, [](const auto& e) { return !e->alive; });
        _removed = false;
    }
}

// ---------------------------------------------------------------- action

InputAction::InputAction(std::string name, std::string id, InputActionType type)
    : _id(id.empty() ? NewGuid() : std::move(id)), _type(type) {
    SetName(std::move(name));
}

InputActionMap* InputAction::Map() const { return _map.Get(); }

void InputAction::AddBinding(InputBinding binding) {
    _bindings.push_back(std::move(binding));
    if (InputActionMap* map = _map.Get()) map->_settled = false;  // the new control is read next frame
}

float InputAction::ReadFloat() const {
    return _type == InputActionType::Vector2 ? glm::length(_value) : _value.x;
}

void InputAction::OnMapEnabled(const InputState& now) {
    _phase = InputActionPhase::Waiting;
    _value = {0, 0};
    _last = {};
    // A held button waits for its release; a value is picked up by the next evaluation.
    _needsRelease = false;
    // The same state is passed twice because only the magnitude counts here, not whether the press
    // is new.
    if (_type == InputActionType::Button)
        for (const InputBinding& b : _bindings)
            if (b.Read(now, now).magnitude >= InputBinding::PressPoint) _needsRelease = true;
}

void InputAction::OnMapDisabled(double time) {
    // Taken before the phase is overwritten, since IsPressed is derived from it.
    const bool inProgress = IsPressed();
    const BindingReading last = _last;
    _phase = InputActionPhase::Disabled;
    _value = {0, 0};
    if (inProgress) {
        // Keeps the device and control of the last reading, so the cancel still names what drove
        // the action.
        BindingReading zero = last;
        zero.value = {0, 0};
        zero.magnitude = 0;
        Fire(InputActionPhase::Canceled, time, zero);
        _phase = InputActionPhase::Disabled;
    }
}

void InputAction::Fire(InputActionPhase phase, double time, const BindingReading& reading) {
    CallbackContext ctx;
    ctx.action = this;
    ctx.phase = phase;
    ctx.time = time;
    ctx.startTime = _startTime;
    ctx.device = reading.device;
    ctx.control = reading.control;
    ctx.value = reading.value;
    Ref<InputAction> keep(this);
    switch (phase) {
        case InputActionPhase::Started: started.Invoke(ctx); break;
        case InputActionPhase::Performed: performed.Invoke(ctx); break;
        case InputActionPhase::Canceled: canceled.Invoke(ctx); break;
        default: break;
    }
}

void InputAction::Evaluate(const InputState& now, const InputState& before, double time) {
    if (_phase == InputActionPhase::Disabled) return;
    BindingReading best, tap;
    bool tapped = false;
    for (const InputBinding& b : _bindings) {
        const BindingReading r = b.Read(now, before);
        // The comparison is strict, so the earlier binding wins a tie. The second test lets a key
        // tapped and released within the frame, whose magnitude is 0, still supply the device and
        // control.
        if (r.magnitude > best.magnitude || (best.device == InputDevice::None && r.pressedThisFrame)) best = r;
        if (r.pressedThisFrame && !tapped) tap = r;
        tapped = tapped || r.pressedThisFrame;
    }
    const bool isButton = _type == InputActionType::Button;
    // A trigger at 0.4 moves a Float action but leaves a Button, with its press point of 0.5,
    // unpressed.
    const bool actuated = isButton ? best.magnitude >= InputBinding::PressPoint : best.magnitude > 0;
    if (isButton && _needsRelease) {
        if (actuated) return;
        _needsRelease = false;
        // A control let go and tapped again in the same frame goes on as a new press; a plain
        // release ends here.
        if (!tapped) return;
    }
    // Every callback may disable the map (or destroy the action): check after each.
    Ref<InputAction> self(this);
    auto stillRunning = [&] { return self && _phase != InputActionPhase::Disabled; };
    if (!IsPressed()) {
        if (!actuated && !tapped) return;
        BindingReading start = best;
        if (isButton) {
            // A button reports full strength whatever drives it: a trigger at 0.7 gives 1.
            start.value = {1, 0};
            start.magnitude = 1;
        } else if (!actuated) {
            // A press released within the frame counts once, with its value.
            start = tap;
            // A Float keeps the sign: a tapped negative key gives (-1, 0), with magnitude 1.
            start.value = _type == InputActionType::Float ? Vector2{tap.pressValue.x, 0} : tap.pressValue;
            start.magnitude = glm::length(start.value);
            if (start.magnitude <= 0) return;  // opposite keys tapped together
        }
        _startTime = time;
        _value = start.value;
        _last = start;
        _phase = InputActionPhase::Started;
        Fire(InputActionPhase::Started, time, start);
        if (!stillRunning()) return;
        _phase = InputActionPhase::Performed;
        Fire(InputActionPhase::Performed, time, start);
        if (!stillRunning()) return;
        // A control that is still held stops here; a tap falls through to the cancel below, which
        // completes the three callbacks in one frame.
        if (actuated) {
            if (!isButton) _value = best.value;
            return;
        }
        // A press released within the frame.
    } else if (actuated) {
        if (isButton) _last = best;  // the control that lets go last names the cancel
        // A stick held at exactly the same value fires nothing more.
        if (!isButton && best.value != _value) {
            _value = best.value;
            _last = best;
            Fire(InputActionPhase::Performed, time, best);
        }
        return;
    }
    // Nothing may be actuated by now, so the control's name comes from the stored reading rather
    // than from best.
    BindingReading end = _last;
    end.value = {0, 0};
    end.magnitude = 0;
    _value = {0, 0};
    _phase = InputActionPhase::Canceled;
    Fire(InputActionPhase::Canceled, time, end);
    // Canceled lasts only while its callbacks run. If one of them disabled the map, the phase
    // stays Disabled.
    if (stillRunning()) _phase = InputActionPhase::Waiting;
}

// ---------------------------------------------------------------- ids

std::string NewGuid() {
    static std::mt19937_64 gen{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    const std::uint64_t a = gen(), b = gen();
    for (int i = 0; i < 32; ++i) {
        // The index counts hex digits, not characters: dashes before digits 8, 12, 16 and 20 land
        // at characters 8, 13, 18 and 23, where IsGuid expects them.
        if (i == 8 || i == 12 || i == 16 || i == 20) s += '-';
        const std::uint64_t word = i < 16 ? a : b;
        // Takes digits from the low end of the word: i = 17 reads bits 4 to 7 of b.
        int nibble = int((word >> ((i % 16) * 4)) & 0xf);
        if (i == 12) nibble = 4;               // version 4
        // Forces the top two bits to 10, so the digit is 8, 9, a or b: 7 becomes 8 | 3 = b.
        if (i == 16) nibble = 8 | (nibble & 3);  // variant
        s += hex[nibble];
    }
    return s;
}

bool IsGuid(std::string_view t) {
    if (t.size() != 36) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
