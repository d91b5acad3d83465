#pragma once
// InputHandlersGroup: a set of input handlers of which at most one group's
// handlers run at a time. Activating a group enables its handlers, disables
// those of every other enabled group and pushes it on a static activation
// stack; deactivating it disables its handlers, pops it, and with
// ReactivatePrevious hands control back to the group below (which stays on
// the stack and is not pushed again). The stack and ActiveGroup live for the
// whole run; ClearActivationStack is the only reset.
//
// Registering a handler disables it, unless this group is the active one and
// enabled: a handler that joins the group in charge runs at once.
// A group joins AvailableHandlersGroups while its component is enabled; on
// disabling it leaves the set and disables its handlers (ActiveGroup and the
// stack stay as they are). A disabled group can still be activated: it is
// pushed and becomes ActiveGroup, but enables none of its handlers.
//
// Deprecated, with the handlers.

#include <vector>

#include "engine/scene/Component.h"
#include "framework/inputs/InputHandlerBase.h"

namespace Varrow::Inputs {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

class [[deprecated]] InputHandlersGroup : public Engine::Component {
public:
    // Groups whose component is enabled (unordered).
    static const std::vector<Engine::Ref<InputHandlersGroup>>& AvailableHandlersGroups() { return Available(); }
    static InputHandlersGroup* ActiveGroup() { return ActiveRef().Get(); }
    // The stack, bottom first (for tools and tests).
    static const std::vector<Engine::Ref<InputHandlersGroup>>& ActivationStack() { return Stack(); }
    // Empties the stack and clears ActiveGroup; no handler is switched.
    static void ClearActivationStack();

    bool ActivateOnStart = false;
    bool ReactivatePrevious = false;

    void RegisterHandler(InputHandlerBase* handler);
    void UnregisterHandler(InputHandlerBase* handler);
    void ActivateGroup();
    void DeactivateGroup();
    const std::vector<Engine::Ref<InputHandlerBase>>& Handlers() const { return _handlers; }

    template <class B>
    static void Describe(B& t) {
        t.Field("ActivateOnStart", &InputHandlersGroup::ActivateOnStart);
        t.Field("ReactivatePrevious", &InputHandlersGroup::ReactivatePrevious);
        t.Method("ActivateGroup", &InputHandlersGroup::ActivateGroup);
        t.Method("DeactivateGroup", &InputHandlersGroup::DeactivateGroup);
        t.Method("ClearActivationStack", &InputHandlersGroup::ClearFromEvent);
    }

protected:
    static void SetActiveGroup(InputHandlersGroup* group) { ActiveRef() = group; }
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    static std::vector<Engine::Ref<InputHandlersGroup>>& Available();
    static std::vector<Engine::Ref<InputHandlersGroup>>& Stack();
    static Engine::Ref<InputHandlersGroup>& ActiveRef();
    static bool IsAvailable(const InputHandlersGroup* group);
    void UpdateHandlers(bool activate);
    void ClearFromEvent() { ClearActivationStack(); }

    std::vector<Engine::Ref<InputHandlerBase>> _handlers;
};

#pragma GCC diagnostic pop

}  // namespace Varrow::Inputs
