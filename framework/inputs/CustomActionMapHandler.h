#pragma once
// CustomActionMapHandler: drives an action map defined in the component itself
// (its "_actionMap" field holds the map in the format of InputActionMap.h).

#include <memory>

#include "framework/inputs/ActionMapHandlerBase.h"

namespace Varrow::Inputs {

class CustomActionMapHandler : public ActionMapHandlerBase {
public:
    Engine::InputActionMap* ActionMap() override { return _actionMap.get(); }
    // Authoring in code.
    void SetActionMap(std::unique_ptr<Engine::InputActionMap> map) { _actionMap = std::move(map); }

    template <class B>
    static void Describe(B& t) {
        ActionMapHandlerBase::Describe(t);
        t.Field("_actionMap", &CustomActionMapHandler::_actionMap);
    }

private:
    std::unique_ptr<Engine::InputActionMap> _actionMap;
};

}  // namespace Varrow::Inputs
