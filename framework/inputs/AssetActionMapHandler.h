#pragma once
// AssetActionMapHandler: drives a map of an input-actions asset, chosen by
// ActionMapName, else by ActionMapGuid. A map found by its id rewrites the
// name (the action map was renamed in the asset).

#include <string>

#include "engine/input/InputActionAsset.h"
#include "framework/inputs/ActionMapHandlerBase.h"

namespace Varrow::Inputs {

class AssetActionMapHandler : public ActionMapHandlerBase {
public:
    Engine::InputActionAsset* Actions() const { return _actions.Get(); }
    const std::string& ActionMapName() const { return _actionMapName; }
    const std::string& ActionMapGuid() const { return _actionMapGuid; }

    Engine::InputActionMap* ActionMap() override;
    // The editor's upkeep: looks the map up, then updates the lists.
    void UpdateEvents() override;

    // Authoring in code (the editor's fields).
    void SetActions(Engine::InputActionAsset* asset) { _actions = asset; }
    void SetActionMapName(std::string name) { _actionMapName = std::move(name); }
    void SetActionMapGuid(std::string guid) { _actionMapGuid = std::move(guid); }

    template <class B>
    static void Describe(B& t) {
        ActionMapHandlerBase::Describe(t);
        t.Field("Actions", &AssetActionMapHandler::_actions);
        t.Field("ActionMapName", &AssetActionMapHandler::_actionMapName);
        t.Field("ActionMapGuid", &AssetActionMapHandler::_actionMapGuid);
    }

private:
    void LookUpActionMap();

    Engine::Ref<Engine::InputActionAsset> _actions;
    std::string _actionMapName;
    std::string _actionMapGuid;
    Engine::Ref<Engine::InputActionMap> _actionMap;  // the resolved map
};

}  // namespace Varrow::Inputs
