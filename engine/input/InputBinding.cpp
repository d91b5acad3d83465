/*
 * Turns the sampled input state into one reading for a binding: a value, its magnitude, whether it
 * was pressed this frame, the value of that press, and the device and control behind it. Read
 * chooses the method by kind. Key and pointer presses come from the events of the poll, controller
 * presses from comparing two states, while sticks, triggers and pointer movement report values
 * without a press. The codec at the end gives each kind its own JSON form, recognised by one
 * identifying member.
 */
#include "engine/input/InputBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSettings.h"

namespace Engine {

namespace {

bool KeyDownIn(const InputState& s, KeyCode key) {
    // Searches the events rather than the held state, so a key that went down and up again within
    // one poll is still found.
    for (const KeyEvent& e : s.keyEvents)
        if (e.key == key && e.event == ButtonEvent::Down) return true;
    return false;
}

bool PointerDownIn(const InputState& s) {
    return std::find(s.pointerEvents.begin(), s.pointerEvents.end(), ButtonEvent::Down) != s.pointerEvents.end();
}

InputDevice PointerDevice(const InputState& s) {
    return s.pointerSource == PointerSource::Touch ? InputDevice::Touchscreen : InputDevice::Mouse;
}

// A button's reading: its press value is 1.
BindingReading FromScalar(float v, bool pressed, InputDevice device, std::string_view control) {
    // The magnitude drops the sign, so an axis at -1 competes with other bindings as strongly as
    // one at 1.
    return {{v, 0}, std::fabs(v), pressed, {pressed ? 1.0f : 0.0f, 0}, device, control};
}

// An unassigned key of a composite is None and counts as not held, so it adds 0.
float KeyValue(const InputState& s, KeyCode k) { return k != KeyCode::None && s.KeyHeld(k) ? 1.0f : 0.0f; }
// Held, or pressed during this poll (and maybe released again).
float PressedKeyValue(const InputState& s, KeyCode k) {
    return k != KeyCode::None && (s.KeyHeld(k) || KeyDownIn(s, k)) ? 1.0f : 0.0f;
}

// The largest deflection among the connected controllers.
float ControllerAxisValue(const InputState& s, ControllerAxis axis, float deadZone) {
    float best = 0;
    for (const ControllerState& c : s.controllers) {
        if (!c.Connected()) continue;
        const float v = ApplyDeadZone(c.Axis(axis), deadZone);
        // Compared without the sign but stored with it: -0.8 on one controller beats 0.5 on
        // another and stays -0.8.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Index 0 is left and 1 is right in these three tables, the same numbers ReadSide returns.
constexpr std::string_view kSides[] = {"Left", "Right"};
constexpr std::string_view kStickNames[] = {"LeftStick", "RightStick"};
constexpr std::string_view kTriggerNames[] = {"LeftTrigger", "RightTrigger"};

}  // namespace

BindingReading InputBinding::Read(const InputState& now, const InputState& before) const {
    switch (kind) {
        case Kind::Key: {
            // The primary button is read from the pointer instead of the key state, so a touch
            // drives it too and is reported as Touchscreen.
            if (key == KeyCode::Mouse0) return FromScalar(now.pointerHeld ? 1.0f : 0.0f, PointerDownIn(now), PointerDevice(now), "Mouse0");
            const InputDevice device = IsMouseButton(key) ? InputDevice::Mouse : InputDevice::Keyboard;
            return FromScalar(KeyValue(now, key), KeyDownIn(now, key), device, KeyName(key));
        }
        case Kind::MouseButton: {
            // Counts on Mouse0 and the next two key codes being consecutive: button 2 becomes
            // Mouse0 + 2. The clamp keeps a value set in code within that range.
            const KeyCode k = KeyCode(int(KeyCode::Mouse0) + std::clamp(mouseButton, 0, 2));
            if (k == KeyCode::Mouse0) return FromScalar(now.pointerHeld ? 1.0f : 0.0f, PointerDownIn(now), PointerDevice(now), "Mouse0");
            return FromScalar(KeyValue(now, k), KeyDownIn(now, k), InputDevice::Mouse, KeyName(k));
        }
        case Kind::PointerPosition: {
            const Vector2 p = now.pointerPosition;
            // The magnitude is the distance from the origin, so a Float or Vector2 action bound to
            // the position is in progress wherever the pointer is, except at (0, 0).
            return {p, glm::length(p), false, {0, 0}, PointerDevice(now), "Position"};
        }
        case Kind::PointerDelta: {
            // The movement between two polls; with the same state passed twice, as when a map is
            // enabled, it is zero.
            const Vector2 d = now.pointerPosition - before.pointerPosition;
            return {d, glm::length(d), false, {0, 0}, PointerDevice(now), "Delta"};
        }
        case Kind::ControllerButton:
            return ReadControllerButton(now, before);
        case Kind::Stick:
            return ReadStick(now);
        case Kind::Trigger: {
            const int s = std::clamp(side, 0, 1);
            const float v = ControllerAxisValue(now, s == 0 ? ControllerAxis::LeftTrigger : ControllerAxis::RightTrigger,
                                                StickDeadZone);
            // Negative readings count as 0. No press is reported, so a Button action reacts to a
            // trigger only through its magnitude reaching the press point.
            return FromScalar(std::max(0.0f, v), false, InputDevice::Controller, kTriggerNames[s]);
        }
        case Kind::Axis1D:
            return ReadAxis1D(now);
        case Kind::Vector2D:
            return ReadVector2D(now);
    }
    // Reached only when kind holds none of the listed values; the result is an empty reading.
    return {};
}

BindingReading InputBinding::ReadControllerButton(const InputState& now, const InputState& before) const {
    bool held = false, pressed = false;
    for (std::size_t i = 0; i < now.controllers.size(); ++i) {
        const ControllerState& c = now.controllers[i];
        if (!c.Connected() || !c.Held(button)) continue;
        held = true;
        // Controllers are matched by index, and one beyond the end of the earlier list counts as
        // not held before.
        const bool wasHeld = i < before.controllers.size() && before.controllers[i].Held(button);
        // One new press is enough: if controller 0 has held the button for a while and controller
        // 1 presses it now, the reading is both held and pressed.
        pressed = pressed || !wasHeld;
    }
    return FromScalar(held ? 1.0f : 0.0f, pressed, InputDevice::Controller, ControllerButtonName(button));
}

BindingReading InputBinding::ReadStick(const InputState& now) const {
    const int s = std::clamp(side, 0, 1);
    const auto ax = ControllerAxis(s == 0 ? int(ControllerAxis::LeftX) : int(ControllerAxis::RightX));
    // Relies on each stick's Y axis following its X axis directly in ControllerAxis.
    const auto ay = ControllerAxis(int(ax) + 1);
    Vector2 best{0, 0};
    for (const ControllerState& c : now.controllers) {
        if (!c.Connected()) continue;
        Vector2 v{c.Axis(ax), c.Axis(ay)};
        if (component == 0) v.y = 0;
        // Y moves into x, because a Float action reads x. A component other than 0 or 1 keeps both
        // axes.
        if (component == 1) v = {c.Axis(ay), 0};
        // A radial dead zone: the stick's direction is kept.
        const float len = glm::length(v);
        const float scaled = ApplyDeadZone(len, StickDeadZone);
        // Scales the vector to its new length: if the dead zone turned a length of 0.5 into 0.25,
        // (0.3, 0.4) would become (0.15, 0.2). The test for 0 avoids dividing by zero for a
        // centred stick.
        v = len > 0 ? v * (scaled / len) : Vector2{0, 0};
        if (glm::length(v) > glm::length(best)) best = v;
    }
    return {best, glm::length(best), false, {0, 0}, InputDevice::Controller, kStickNames[s]};
}

BindingReading InputBinding::ReadAxis1D(const InputState& now) const {
    // The positive key is stored in key. Holding both keys gives 1 - 1 = 0.
    const float v = KeyValue(now, key) - KeyValue(now, negative);
    const float pressedV = PressedKeyValue(now, key) - PressedKeyValue(now, negative);
    // The sign picks the name. At 0 the keys pressed in this poll decide, so a quick tap of the
    // positive key is still named after it.
    const KeyCode driving = v > 0 || (v == 0 && pressedV > 0) ? key : negative;
    BindingReading r = FromScalar(v, KeyDownIn(now, key) || KeyDownIn(now, negative), InputDevice::Keyboard, KeyName(driving));
    // Replaces the plain 1 from FromScalar: a tapped negative key must give -1, and both keys
    // tapped together give 0, which Evaluate drops.
    r.pressValue = {r.pressedThisFrame ? pressedV : 0.0f, 0};
    return r;
}

BindingReading InputBinding::ReadVector2D(const InputState& now) const {
    // Takes the key reader as a parameter, so held keys and keys pressed in this poll go through
    // the same formula and a tap gives the value that holding would.
    auto vector = [&](float (*value)(const InputState&, KeyCode)) {
        Vector2 v{value(now, right) - value(now, left), value(now, up) - value(now, down)};
        const float len = glm::length(v);
        // Up and right together give (1, 1), of length about 1.41, which becomes about (0.71,
        // 0.71). Opposite keys cancel out.
        return len > 1.0f ? v / len : v;  // a diagonal is as long as a straight press
    };
    const Vector2 v = vector(KeyValue);
    const bool pressed = KeyDownIn(now, up) || KeyDownIn(now, down) || KeyDownIn(now, left) || KeyDownIn(now, right);
    // The first key held names the control; with none held, the first pressed.
    KeyCode driving = KeyCode::None;
    // The list order sets the priority: with up and right both held, up's key is named.
    for (KeyCode k : {up, down, left, right})
        if (k != KeyCode::None && now.KeyHeld(k)) {
            driving = k;
            break;
        }
    for (KeyCode k : {up, down, left, right})
        if (driving == KeyCode::None && k != KeyCode::None && KeyDownIn(now, k)) driving = k;
    // The press value includes keys already released, while v counts only those still held.
    return {v, glm::length(v), pressed, pressed ? vector(PressedKeyValue) : Vector2{0, 0}, InputDevice::Keyboard,
            KeyName(driving)};
}

// ---------------------------------------------------------------- JSON

namespace {

void ReadKeyMember(const Json& j, const char* member, KeyCode& out, ReadContext& ctx) {
    auto step = ctx.Enter(member);
    // Composite keys are required: a missing member is an error, not an unassigned key.
    if (!j.contains(member)) ctx.Fail(std::string("a key name for \"") + member + "\"");
    Codec<KeyCode>::Read(j.at(member), out, ctx);
}

int ReadSide(const Json& v, ReadContext& ctx) {
    if (v.is_string() && v.get<std::string>() == "Left") return 0;
    if (v.is_string() && v.get<std::string>() == "Right") return 1;
    // No return follows, so this function depends on Fail not returning.
    ctx.Fail("\"Left\" or \"Right\"");
}

// Only these members may appear beside the binding's kind.
void OnlyBindingMembers(const Json& j, std::initializer_list<const char*> allowed, ReadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) {
            auto step = ctx.Enter(it.key());
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            ctx.Fail("no such member in this binding (it takes " + list + ")");
        }
    }
}

}  // namespace

void Codec<InputBinding>::Read(const Json& j, InputBinding& out, ReadContext& ctx) {
    using K = InputBinding::Kind;
    static constexpr const char* kForms =
        "a binding: {\"key\": name}, {\"mouseButton\": 0-2}, {\"pointer\": \"Position\"|\"Delta\"}, "
        "{\"controllerButton\": name}, {\"stick\": \"Left\"|\"Right\"}, {\"trigger\": \"Left\"|\"Right\"} or "
        "{\"composite\": \"2DVector\"|\"1DAxis\", ...}";
    if (!j.is_object()) ctx.Fail(kForms);
    // Starts from the defaults, so nothing from an earlier binding survives, such as the component
    // of a stick that gives no axis.
    out = InputBinding{};
    // The first identifying member found decides the kind, and the check in its branch refuses the
    // others: an object with both "key" and "stick" fails on "stick".
    if (j.contains("key")) {
        OnlyBindingMembers(j, {"key"}, ctx);
        out.kind = K::Key;
        auto step = ctx.Enter("key");
        Codec<KeyCode>::Read(j.at("key"), out.key, ctx);
        // A binding to None could not fire. The keys of composites have no such check, and there
        // None adds 0.
        if (out.key == KeyCode::None) ctx.Fail("a key name other than None");
    } else if (j.contains("mouseButton")) {
        OnlyBindingMembers(j, {"mouseButton"}, ctx);
        out.kind = K::MouseButton;
        auto step = ctx.Enter("mouseButton");
        const Json& v = j.at("mouseButton");
        // The type is tested first, so the conversions run only on integers; 1.5 is refused rather
        // than cut to 1.
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 2) ctx.Fail("a mouse button 0, 1 or 2");
        out.mouseButton = v.get<int>();
    } else if (j.contains("pointer")) {
        OnlyBindingMembers(j, {"pointer"}, ctx);
        auto step = ctx.Enter("pointer");
        const Json& v = j.at("pointer");
        if (v == "Position") out.kind = K::PointerPosition;
        else if (v == "Delta") out.kind = K::PointerDelta;
        else ctx.Fail("\"Position\" or \"Delta\"");
    } else if (j.contains("controllerButton")) {
        OnlyBindingMembers(j, {"controllerButton"}, ctx);
        out.kind = K::ControllerButton;
        auto step = ctx.Enter("controllerButton");
        Codec<ControllerButton>::Read(j.at("controllerButton"), out.button, ctx);
    } else if (j.contains("stick")) {
        OnlyBindingMembers(j, {"stick", "axis"}, ctx);
        out.kind = K::Stick;
        {
            // The inner block ends this step, so an error in "axis" below is not reported
            // underneath "stick".
            auto step = ctx.Enter("stick");
            out.side = ReadSide(j.at("stick"), ctx);
        }
        // Without an axis the binding gives the whole stick as a vector; with one it gives a
        // single number in x.
        if (j.contains("axis")) {
            auto step = ctx.Enter("axis");
            const Json& v = j.at("axis");
            if (v == "X") out.component = 0;
            else if (v == "Y") out.component = 1;
            else ctx.Fail("\"X\" or \"Y\"");
        }
    } else if (j.contains("trigger")) {
        OnlyBindingMembers(j, {"trigger"}, ctx);
        out.kind = K::Trigger;
        auto step = ctx.Enter("trigger");
        out.side = ReadSide(j.at("trigger"), ctx);
    } else if (j.contains("composite")) {
        const Json& c = j.at("composite");
        if (c == "2DVector") {
            OnlyBindingMembers(j, {"composite", "up", "down", "left", "right"}, ctx);
            out.kind = K::Vector2D;
            ReadKeyMember(j, "up", out.up, ctx);
            ReadKeyMember(j, "down", out.down, ctx);
            ReadKeyMember(j, "left", out.left, ctx);
            ReadKeyMember(j, "right", out.right, ctx);
        } else if (c == "1DAxis") {
            OnlyBindingMembers(j, {"composite", "negative", "positive"}, ctx);
            out.kind = K::Axis1D;
            ReadKeyMember(j, "negative", out.negative, ctx);
            // Stored in key, which ReadAxis1D adds and Write puts out as "positive" again.
            ReadKeyMember(j, "positive", out.key, ctx);
        } else {
            auto step = ctx.Enter("composite");
            ctx.Fail("\"2DVector\" or \"1DAxis\"");
        }
    } else {
        ctx.Fail(kForms);
    }
}

Json Codec<InputBinding>::Write(const InputBinding& b, WriteContext&) {
    using K = InputBinding::Kind;
    auto key = [](KeyCode k) { return std::string(KeyName(k)); };
    // Each case writes just the members Read accepts for that kind, since one more would be
    // refused on loading.
    switch (b.kind) {
        case K::Key: return Json{{"key", key(b.key)}};
        case K::MouseButton: return Json{{"mouseButton", b.mouseButton}};
        case K::PointerPosition: return Json{{"pointer", "Position"}};
        case K::PointerDelta: return Json{{"pointer", "Delta"}};
        case K::ControllerButton: return Json{{"controllerButton", std::string(ControllerButtonName(b.button))}};
        case K::Stick: {
            Json j{{"stick", std::string(kSides[std::clamp(b.side, 0, 1)])}};
            // A whole stick gets no "axis" member, which is how Read recognises it.
            if (b.component == 0) j["axis"] = "X";
            if (b.component == 1) j["axis"] = "Y";
            return j;
        }
        case K::Trigger: return Json{{"trigger", std::string(kSides[std::clamp(b.side, 0, 1)])}};
        case K::Axis1D: return Json{{"composite", "1DAxis"}, {"negative", key(b.negative)}, {"positive", key(b.key)}};
        case K::Vector2D:
            return Json{{"composite", "2DVector"}, {"up", key(b.up)}, {"down", key(b.down)}, {"left", key(b.left)}, {"right", key(b.right)}};
    }
    // For a kind outside the list; Read would refuse this null, as it needs an object.
    return nullptr;
}

}  // namespace Engine
