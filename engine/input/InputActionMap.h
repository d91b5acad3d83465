#pragma once
// InputActionMap: a named set of actions that is enabled and disabled as one.
// An enabled map is evaluated by the running engine's InputSystem once per
// frame, right after input is sampled (see InputAction.h for the phases).
// Enabling or disabling from inside a callback is safe: a map enabled during
// the input stage is first evaluated in the next frame.
//
// In content (an InputActionAsset's "maps", or a component's own map):
//   {"name": "Gameplay", "id": "1c3e...-...", "actions": [
//     {"name": "Run", "id": "...", "type": "Button", "bindings": [{"key": "Space"}, {"controllerButton": "South"}]}]}
// "type" is "Button", "Float" or "Vector2". Ids are required, in the standard
// textual form, and unique within the file; a file with a duplicate id, an
// unknown key name or a malformed binding is refused with its JSON pointer.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/reflect/Codec.h"

namespace Engine {

class InputActionMap : public Object {
public:
    explicit InputActionMap(std::string name, std::string id = "");
    ~InputActionMap() override;

    const std::string& Id() const { return _id; }
    // Adds an action (a new id when none is given).
    InputAction& AddAction(std::string name, InputActionType type, std::string id = "");
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    // By name, else by id; null if none.
    InputAction* FindAction(std::string_view nameOrId) const;

    bool Enabled() const { return _enabled; }
    // Needs a running engine. Enabling an enabled map, or disabling a disabled one, does nothing.
    void Enable();
    void Disable();

    // Called by InputSystem. `still`: nothing changed from `before` to `now`
    // and neither polled an event (see InputSystem.cpp).
    void Evaluate(const InputState& now, const InputState& before, double time, bool still);

private:
    friend class InputAction;

    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
    // The last evaluation was of a still input and since then the map was
    // not enabled again nor an action given a binding: an action evaluated
    // on a still input has settled (evaluating it again changes nothing), so
    // the next still frame skips the map.
    bool _settled = false;
};

// One map (a component's own).
template <>
struct Codec<std::unique_ptr<InputActionMap>> {
    static void Read(const Json& j, std::unique_ptr<InputActionMap>& out, ReadContext& ctx);
    static Json Write(const std::unique_ptr<InputActionMap>& map, WriteContext& ctx);
};

// The maps of an asset: ids are unique across all of them.
template <>
struct Codec<std::vector<std::unique_ptr<InputActionMap>>> {
    static void Read(const Json& j, std::vector<std::unique_ptr<InputActionMap>>& out, ReadContext& ctx);
    static Json Write(const std::vector<std::unique_ptr<InputActionMap>>& maps, WriteContext& ctx);
};

}  // namespace Engine
