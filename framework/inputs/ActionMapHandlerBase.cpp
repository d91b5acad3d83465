/*
 * Turns an action map on and off and routes its action phases to the handler's event lists.
 * Activation enables the map, subscribes one callback per matched action and phase, then adds the
 * handler to a list shared by all handlers; deactivation disables, unsubscribes and unlists.
 * Subscriptions are recorded so that exactly those callbacks can be removed again. Separately,
 * UpdateEvents rebuilds the lists to mirror the map's actions.
 */
#include "framework/inputs/ActionMapHandlerBase.h"

#include <algorithm>

namespace Varrow::Inputs {

using Engine::InputAction;
using Engine::InputActionMap;

std::vector<Engine::Ref<ActionMapHandlerBase>>& ActionMapHandlerBase::ActiveHandlers() {
    static std::vector<Engine::Ref<ActionMapHandlerBase>> handlers;
    return handlers;
}

void ActionMapHandlerBase::DeactivateAllHandlers() {
    auto& handlers = ActiveHandlers();
    while (!handlers.empty()) {
        Engine::Ref<ActionMapHandlerBase> last = handlers.back();
        if (!last) {
            handlers.pop_back();
            continue;
        }
        // The size shows whether DeactivateInput unlisted the handler itself. If it returned
        // early, the entry is popped here, since the loop would otherwise meet the same handler
        // again without end.
        const std::size_t before = handlers.size();
        last->DeactivateInput();
        if (handlers.size() == before) handlers.pop_back();  // its map was disabled elsewhere
    }
}

void ActionMapHandlerBase::ActivateInput() {
    InputActionMap* map = ActionMap();
    // Leaving an enabled map alone keeps a second call from subscribing and listing the handler
    // twice.
    if (!map || map->Enabled()) return;
    map->Enable();
    // Remembered so that OnDestroy can disable this very map without resolving it again through
    // the virtual ActionMap().
    _activeMap = map;
    if (UseEvents) SubscribeEvents(*map);
    ActiveHandlers().emplace_back(this);
}

void ActionMapHandlerBase::DeactivateInput() {
    InputActionMap* map = ActionMap();
    if (!map || !map->Enabled()) return;
    map->Disable();
    // Unsubscribed after the disable, so the cancels it fires still reach the events.
    if (UseEvents) UnsubscribeEvents();
    _activeMap = nullptr;
    // Dead references are swept out along with this handler.
    std::erase_if(ActiveHandlers(), [this](const Engine::Ref<ActionMapHandlerBase>& h) { return !h || h.Get() == this; });
}

void ActionMapHandlerBase::OnStart() {
    if (ActivateOnStart) ActivateInput();
}

void ActionMapHandlerBase::OnDestroy() {
    auto& handlers = ActiveHandlers();
    // A handler is listed only after it enabled its map, so an unlisted one leaves the map's state
    // untouched.
    if (std::find(handlers.begin(), handlers.end(), this) == handlers.end()) return;
    // Unsubscribing comes first here, the reverse of DeactivateInput, so cancels fired by the
    // disable do not reach the events of a handler being destroyed.
    UnsubscribeEvents();
    if (_activeMap && _activeMap->Enabled()) _activeMap->Disable();
    _activeMap = nullptr;
    std::erase_if(handlers, [this](const Engine::Ref<ActionMapHandlerBase>& h) { return !h || h.Get() == this; });
}

std::vector<NamedEvent>& ActionMapHandlerBase::Entries(List list) {
    switch (list) {
        case List::Started: return ActionStartedEvents;
        case List::Performed: return ActionPerformedEvents;
        case List::Canceled: break;
    }
    return ActionCanceledEvents;
}

// Names are compared without a suffix: for the action Jump, an entry named "Jump" matches by name,
// while "Jump Started" can match only by its Guid.
int ActionMapHandlerBase::Match(const std::vector<NamedEvent>& list, const InputAction& action) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == action.Name() || list[i].Guid == action.Id()) return int(i);
    return -1;
}

void ActionMapHandlerBase::SubscribeEvents(InputActionMap& map) {
    for (const auto& action : map.Actions()) {
        for (List list : {List::Started, List::Performed, List::Canceled}) {
            const int index = Match(Entries(list), *action);
            if (index < 0) continue;
            // The entry is found again at each call: its list may be edited meanwhile.
            Engine::Ref<ActionMapHandlerBase> self(this);
            auto fire = [self, list, index](const Engine::CallbackContext& context) {
                if (!self) return;
                auto& entries = self->Entries(list);
                // The list may have shrunk since the subscription; an index past its end fires
                // nothing.
                if (std::size_t(index) < entries.size()) entries[std::size_t(index)].Event.Invoke(context);
            };
            auto& phase = list == List::Started ? action->started : list == List::Performed ? action->performed : action->canceled;
            // The id is kept with its action and phase because removal must go to the same phase
            // event that issued it.
            _subscriptions.push_back({Engine::Ref<InputAction>(action.get()), list, phase.Add(fire)});
        }
    }
}

void ActionMapHandlerBase::UnsubscribeEvents() {
    for (const Subscription& s : _subscriptions) {
        if (!s.action) continue;
        auto& phase = s.list == List::Started ? s.action->started : s.list == List::Performed ? s.action->performed : s.action->canceled;
        phase.Remove(s.id);
    }
    _subscriptions.clear();
}

void ActionMapHandlerBase::UpdateEvents() {
    InputActionMap* map = ActionMap();
    UpdateEventsList(map, ActionStartedEvents, " Started");
    UpdateEventsList(map, ActionPerformedEvents, " Performed");
    UpdateEventsList(map, ActionCanceledEvents, " Canceled");
}

void ActionMapHandlerBase::UpdateEventsList(InputActionMap* map, std::vector<NamedEvent>& list, const std::string& suffix) {
    // An unresolved map leaves the lists as they are, so the events set up in them are not lost.
    if (!map) return;
    auto withoutSuffix = [&](std::string name) {
        // Each erase shortens the name, so the loop ends; the suffix must not be empty, since an
        // empty one is found every time.
        for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
        return name;
    };
    // Indexes of the entries not yet claimed by an action.
    std::vector<bool> claimed(list.size(), false);
    // New entries are gathered apart because claimed has one flag per original entry and would not
    // cover entries appended to the list during the loop.
    std::vector<NamedEvent> added;
    for (const auto& action : map->Actions()) {
        bool found = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (withoutSuffix(list[i].Name) != action->Name() && list[i].Guid != action->Id()) continue;
            claimed[i] = true;
            list[i].Name = action->Name() + suffix;
            list[i].Guid = action->Id();
            found = true;
            // Only the first match is claimed. A second entry for the same action stays unclaimed,
            // unless another action takes it, and is dropped below.
            break;
        }
        if (!found) added.emplace_back(action->Name() + suffix, action->Id(), ActionEvent{});
    }
    std::vector<NamedEvent> kept;
    // Claimed entries keep their list order and new ones follow. With actions Jump and Fire, a
    // list of "Old Started", "Jump Started" becomes "Jump Started", "Fire Started", and the event
    // of Jump survives.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (claimed[i]) kept.push_back(std::move(list[i]));
    for (auto& a : added) kept.push_back(std::move(a));
    list = std::move(kept);
}

}  // namespace Varrow::Inputs
