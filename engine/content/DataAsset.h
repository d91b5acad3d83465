#pragma once
// DataAsset: a designer-made object of values that lives outside scenes,
// loaded from content/assets/ before any start-up hook runs.

#include "engine/core/Object.h"

namespace Engine {

class DataAsset : public Object {
public:
    // Called once after the asset's fields were read and its references resolved.
    virtual void OnLoaded() {}
};

}  // namespace Engine
