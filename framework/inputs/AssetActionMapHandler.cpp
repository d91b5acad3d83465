/*
 * Resolves the map from the asset and caches it. ActionMap() reuses the cached map while both its
 * name and id agree with the stored fields, so changing either field leads to a new lookup.
 */
#include "framework/inputs/AssetActionMapHandler.h"

namespace Varrow::Inputs {

Engine::InputActionMap* AssetActionMapHandler::ActionMap() {
    if (_actionMap && _actionMap->Name() == _actionMapName && _actionMap->Id() == _actionMapGuid) return _actionMap.Get();
    LookUpActionMap();
    return _actionMap.Get();
}

void AssetActionMapHandler::LookUpActionMap() {
    if (!_actions) return;
    Engine::InputActionMap* map = nullptr;
    if (!_actionMapName.empty())
        for (const auto& m : _actions->Maps())
            if (m->Name() == _actionMapName) {
                map = m.get();
                break;
            }
    if (!map)
        for (const auto& m : _actions->Maps())
            if (m->Id() == _actionMapGuid) {
                map = m.get();
                break;
            }
    if (!map) return;
    // Both fields are written back, whichever one found the map, so that the cache test in
    // ActionMap() passes next time.
    _actionMapName = map->Name();
    _actionMapGuid = map->Id();
    _actionMap = map;
}

void AssetActionMapHandler::UpdateEvents() {
    LookUpActionMap();
    ActionMapHandlerBase::UpdateEvents();
}

}  // namespace Varrow::Inputs
