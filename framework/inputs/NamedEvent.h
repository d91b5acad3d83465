#pragma once
// NamedEvent: one entry of an action-map handler's event lists: the action's
// name with the phase suffix (" Started", " Performed", " Canceled"), the
// action's identifier text, and the event the phase fires with its context.

#include <string>

#include "engine/events/Event.h"
#include "engine/input/InputAction.h"

namespace Varrow::Inputs {

using ActionEvent = Engine::Event<const Engine::CallbackContext&>;

class NamedEvent {
public:
    std::string Name;
    std::string Guid;
    ActionEvent Event;

    NamedEvent() = default;
    NamedEvent(std::string name, std::string guid, ActionEvent event)
        : Name(std::move(name)), Guid(std::move(guid)), Event(std::move(event)) {}

    template <class B>
    static void Describe(B& t) {
        t.Field("Name", &NamedEvent::Name);
        t.Field("Guid", &NamedEvent::Guid);
        t.Field("Event", &NamedEvent::Event);
    }
};

}  // namespace Varrow::Inputs
