#pragma once
// InputAction: a named, typed input of an action map, driven by its bindings.
//
// Phases, evaluated once per frame right after input is sampled, while the
// action's map is enabled:
//   Button   a binding reaches the press point (0.5): started, then performed,
//            in that frame; when no binding holds it any more: canceled. A
//            press and release within one frame gives all three. After its map
//            is enabled, a control that was already held must be released and
//            pressed again (the key that closed a menu does not fire the game's
//            action).
//   Float, Vector2
//            the value leaves zero: started, then performed; each further
//            change: performed; back to zero: canceled. A press released
//            within one frame (a quick tap of a key) gives all three, with
//            the value the key gives while held. A map that is enabled
//            while a stick or key is held picks the value up at once.
// Among several bindings the one with the largest magnitude drives the action.
// Disabling the map cancels an action that is in progress (canceled, value 0).
//
// Callbacks run inside the input stage, in the order added; adding or removing
// callbacks from within a callback is safe. A CallbackContext is only valid
// during the call.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputBinding.h"
#include "engine/reflect/Codec.h"

namespace Engine {

class InputAction;
class InputActionMap;
struct InputState;

enum class InputActionType : std::uint8_t { Button, Float, Vector2 };
enum class InputActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Canceled };

struct CallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    double time = 0;       // unscaled time stamp of the frame
    double startTime = 0;  // when the action started
    InputDevice device = InputDevice::None;
    std::string_view control;  // the driving control's name: "Space", "South", "LeftStick", ...
    Vector2 value{0, 0};

    bool Started() const { return phase == InputActionPhase::Started; }
    bool Performed() const { return phase == InputActionPhase::Performed; }
    bool Canceled() const { return phase == InputActionPhase::Canceled; }
    // A Vector2 action read as float gives its length; a float action read as a vector is (value, 0).
    float ReadValueAsFloat() const;
    Vector2 ReadValueAsVector2() const { return value; }
    bool ReadValueAsButton() const { return ReadValueAsFloat() >= InputBinding::PressPoint; }
    // "Keyboard/Space", "Controller/LeftStick" (allocates; for logs and tools).
    std::string ControlPath() const;
};

// A context comes from the input system, never from a file: a method taking
// one can be wired to an action's event, but not given a constant argument.
template <>
struct Codec<CallbackContext> {
    static void Read(const Json&, CallbackContext&, ReadContext& ctx) {
        ctx.Fail("no \"arg\": this call takes the action's callback context");
    }
    static Json Write(const CallbackContext&, WriteContext&) { return nullptr; }
};

// A list of callbacks for one phase. Add returns an id for Remove.
class ActionCallbacks {
public:
    using Callback = std::function<void(const CallbackContext&)>;
    std::uint64_t Add(Callback callback);
    void Remove(std::uint64_t id);
    std::size_t Count() const;
    void Invoke(const CallbackContext& context);

private:
    struct Entry {
        std::uint64_t id;
        Callback fn;
        bool alive;
    };
    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    int _dispatching = 0;
    bool _removed = false;
};

class InputAction : public Object {
public:
    InputAction(std::string name, std::string id, InputActionType type);

    // The stable identifier, lower-case hexadecimal in groups 8-4-4-4-12.
    const std::string& Id() const { return _id; }
    InputActionType ActionType() const { return _type; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    void AddBinding(InputBinding binding);
    InputActionMap* Map() const;

    InputActionPhase Phase() const { return _phase; }
    bool Enabled() const { return _phase != InputActionPhase::Disabled; }
    bool IsPressed() const { return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed; }
    // The value as of this frame's evaluation (0 while waiting or disabled).
    Vector2 ReadVector2() const { return _value; }
    float ReadFloat() const;

    ActionCallbacks started;
    ActionCallbacks performed;
    ActionCallbacks canceled;

private:
    friend class InputActionMap;
    void OnMapEnabled(const InputState& now);
    void OnMapDisabled(double time);
    void Evaluate(const InputState& now, const InputState& before, double time);
    void Fire(InputActionPhase phase, double time, const BindingReading& reading);

    std::string _id;
    InputActionType _type;
    std::vector<InputBinding> _bindings;
    Ref<InputActionMap> _map;

    InputActionPhase _phase = InputActionPhase::Disabled;
    Vector2 _value{0, 0};
    double _startTime = 0;
    bool _needsRelease = false;
    BindingReading _last;
};

// A new random identifier in the standard textual form.
std::string NewGuid();
// True for lower-case hexadecimal in groups 8-4-4-4-12.
bool IsGuid(std::string_view text);

}  // namespace Engine
