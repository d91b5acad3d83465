#pragma once
// ActionMapHandlerBase: enables an action map of the engine's input system
// and forwards every phase of every action to a serializable event, kept in
// one list per phase (ActionStartedEvents, ActionPerformedEvents,
// ActionCanceledEvents). An entry matches an action by its Name (the bare
// action name, typed by hand) or its Guid (entries the upkeep wrote).
//
// A handler is active while its map is enabled through ActivateInput; all
// active handlers are listed in ActiveHandlers, in order of activation.
// Being disabled does not deactivate a handler, nor does a scene load.
// Being destroyed does: its entries' events die with it, so a destroyed
// handler unsubscribes and disables its map (a map of an asset outlives the
// scene, and the next scene's handler must be able to enable it again).

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputActionMap.h"
#include "engine/scene/Component.h"
#include "framework/inputs/NamedEvent.h"

namespace Varrow::Inputs {

class ActionMapHandlerBase : public Engine::Component {
public:
    // Handlers that are active now, in order of activation.
    static std::vector<Engine::Ref<ActionMapHandlerBase>>& ActiveHandlers();
    // Deactivates every active handler, the last activated first.
    static void DeactivateAllHandlers();

    bool ActivateOnStart = false;
    bool DeactivatePreviousOnActivate = false;  // kept with the scene; nothing reads it
    bool ActivatePreviousOnDeactivate = false;  // kept with the scene; nothing reads it
    bool UseEvents = true;
    std::vector<NamedEvent> ActionStartedEvents;
    std::vector<NamedEvent> ActionPerformedEvents;
    std::vector<NamedEvent> ActionCanceledEvents;

    // The map this handler drives, or null when it cannot be resolved.
    virtual Engine::InputActionMap* ActionMap() = 0;

    void ActivateInput();
    void DeactivateInput();
    // The editor's upkeep: one entry per action and phase, named after the
    // action, in the map's order; entries of deleted actions go.
    virtual void UpdateEvents();

    template <class B>
    static void Describe(B& t) {
        using H = ActionMapHandlerBase;
        t.Field("ActivateOnStart", &H::ActivateOnStart);
        t.Field("DeactivatePreviousOnActivate", &H::DeactivatePreviousOnActivate);
        t.Field("ActivatePreviousOnDeactivate", &H::ActivatePreviousOnDeactivate);
        t.Field("UseEvents", &H::UseEvents);
        t.Field("ActionStartedEvents", &H::ActionStartedEvents);
        t.Field("ActionPerformedEvents", &H::ActionPerformedEvents);
        t.Field("ActionCanceledEvents", &H::ActionCanceledEvents);
        t.Method("ActivateInput", &H::ActivateInput);
        t.Method("DeactivateInput", &H::DeactivateInput);
        t.Method("DeactivateAllHandlers", &H::DeactivateAllFromEvent);
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

    static void UpdateEventsList(Engine::InputActionMap* map, std::vector<NamedEvent>& list, const std::string& suffix);

private:
    enum class List : std::uint8_t { Started, Performed, Canceled };
    struct Subscription {
        Engine::Ref<Engine::InputAction> action;
        List list;
        std::uint64_t id;
    };
    std::vector<NamedEvent>& Entries(List list);
    void SubscribeEvents(Engine::InputActionMap& map);
    void UnsubscribeEvents();
    void DeactivateAllFromEvent() { DeactivateAllHandlers(); }
    // The first entry whose Name is the action's name or whose Guid is its id; -1 if none.
    static int Match(const std::vector<NamedEvent>& list, const Engine::InputAction& action);

    std::vector<Subscription> _subscriptions;
    Engine::Ref<Engine::InputActionMap> _activeMap;
};

}  // namespace Varrow::Inputs
