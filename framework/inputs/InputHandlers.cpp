// The device-level input handlers and their groups (deprecated classes).
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <algorithm>

#include "framework/ApplicationSettingsBase.h"
#include "framework/inputs/InputHandlersGroup.h"

namespace Varrow::Inputs {

// ---------------------------------------------------------------- handler

void InputHandlerBase::OnCreate() {
    if (HandlersGroup) HandlersGroup->RegisterHandler(this);
    // The callback holds a checked reference, so a notification that arrives after the handler is
    // gone does nothing.
    Engine::Ref<InputHandlerBase> self(this);
    _inputTypeChange = ApplicationSettingsBase::Instance().OnCurrentInputTypeChange.Subscribe([self](InputType, InputType now) {
        if (self) self->CheckDevice(now);
    });
}

void InputHandlerBase::OnStart() {
    if (SearchGroupInParentOnStart) {
        // A group found here takes the place of one set beforehand. If it is the same group,
        // RegisterHandler recognises the handler and returns without changing its enabled state.
        HandlersGroup = GetComponentInParent<InputHandlersGroup>();
        if (HandlersGroup) HandlersGroup->RegisterHandler(this);
    }
    // The subscription reports changes only, so the current type has to be read once here; the
    // flag starts out false and would otherwise hold UpdateInput back until the next change.
    CheckDevice(ApplicationSettingsBase::Instance().CurrentInputType());
}

void InputHandlerBase::OnUpdate() {
    if (_inputDeviceIsSelectedInSettings) UpdateInput();
}

void InputHandlerBase::OnDestroy() {
    if (HandlersGroup) HandlersGroup->UnregisterHandler(this);
    HandlersGroup = nullptr;
    _inputTypeChange.Reset();
}

void InputHandlerBase::CheckDevice(InputType current) {
    _inputDeviceIsSelectedInSettings =
        InputDevice == InputType::Undefined || current == InputType::Undefined || InputDevice == current;
}

// ---------------------------------------------------------------- group

std::vector<Engine::Ref<InputHandlersGroup>>& InputHandlersGroup::Available() {
    // A static local is built on first use, so groups can reach the list whatever the order in
    // which other statics are initialised.
    static std::vector<Engine::Ref<InputHandlersGroup>> groups;
    return groups;
}

std::vector<Engine::Ref<InputHandlersGroup>>& InputHandlersGroup::Stack() {
    static std::vector<Engine::Ref<InputHandlersGroup>> stack;
    return stack;
}

Engine::Ref<InputHandlersGroup>& InputHandlersGroup::ActiveRef() {
    static Engine::Ref<InputHandlersGroup> active;
    return active;
}

bool InputHandlersGroup::IsAvailable(const InputHandlersGroup* group) {
    const auto& groups = Available();
    return group && std::find(groups.begin(), groups.end(), group) != groups.end();
}

void InputHandlersGroup::ClearActivationStack() {
    Stack().clear();
    ActiveRef() = nullptr;
}

void InputHandlersGroup::RegisterHandler(InputHandlerBase* handler) {
    if (!Engine::IsAlive(handler)) return;
    if (std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end()) return;
    _handlers.emplace_back(handler);
    // A handler that joins the group in charge runs at once (else it would wait
    // for this group's next activation, which needs another group first).
    handler->SetEnabled(ActiveGroup() == this && IsAvailable(this));
}

void InputHandlersGroup::UnregisterHandler(InputHandlerBase* handler) {
    // References to handlers that no longer exist are removed in the same sweep.
    std::erase_if(_handlers, [handler](const Engine::Ref<InputHandlerBase>& h) { return !h || h.Get() == handler; });
}

void InputHandlersGroup::UpdateHandlers(bool activate) {
    const auto handlers = _handlers;  // a handler's hooks may register or unregister others
    for (const auto& h : handlers)
        if (h) h->SetEnabled(activate);
}

void InputHandlersGroup::ActivateGroup() {
    if (ActiveGroup() == this) return;
    // A copy, because switching handlers may run hooks that enable or disable groups and so alter
    // the shared list during the loop.
    const auto groups = Available();
    for (const auto& g : groups)
        if (g) g->UpdateHandlers(g.Get() == this);
    Stack().emplace_back(this);
    SetActiveGroup(this);
}

// Activating A and then B leaves the stack as A, B. Deactivating B pops it and, with
// ReactivatePrevious on, puts A back in charge; with it off, no group is active and A stays on the
// stack.
void InputHandlersGroup::DeactivateGroup() {
    if (ActiveGroup() != this) return;
    UpdateHandlers(false);
    auto& stack = Stack();
    if (!stack.empty()) stack.pop_back();
    SetActiveGroup(nullptr);
    if (!ReactivatePrevious || stack.empty()) return;
    InputHandlersGroup* previous = stack.back().Get();
    // A previous group that is gone or disabled is not in the available list, so it is not
    // reactivated and no group is in charge.
    if (!IsAvailable(previous)) return;
    previous->UpdateHandlers(true);
    // The previous group is not pushed again, since its entry is still on top of the stack.
    SetActiveGroup(previous);
}

void InputHandlersGroup::OnEnable() {
    // The test keeps a group from being listed twice.
    if (!IsAvailable(this)) Available().emplace_back(this);
}

// The activation stack and the active reference are left as they are, which is why RegisterHandler
// asks IsAvailable as well as comparing the active group.
void InputHandlersGroup::OnDisable() {
    std::erase_if(Available(), [this](const Engine::Ref<InputHandlersGroup>& g) { return !g || g.Get() == this; });
    UpdateHandlers(false);
}

void InputHandlersGroup::OnStart() {
    if (ActivateOnStart) ActivateGroup();
}

}  // namespace Varrow::Inputs
