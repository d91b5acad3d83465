#pragma once
// InputActionAsset: a data asset of action maps (content/assets/*.json):
//   {"type": "InputActionAsset", "name": "GameControls", "fields": {"maps": [map...]}}
// The map format is in InputActionMap.h.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/input/InputActionMap.h"

namespace Engine {

class InputActionAsset : public DataAsset {
public:
    ~InputActionAsset() override;
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    InputActionMap& AddMap(std::string name, std::string id = "");
    // By name, else by id; null if none.
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", or an action name or id searched in every map.
    InputAction* FindAction(std::string_view path) const;

    template <class B>
    static void Describe(B& t) {
        t.Field("maps", &InputActionAsset::_maps);
    }

private:
    std::vector<std::unique_ptr<InputActionMap>> _maps;
};

}  // namespace Engine
