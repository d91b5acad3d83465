#pragma once
// SuperWater: gives the renderer on its object the sorting layer LayerID and
// the order OrderInLayer. An id that no sorting layer has is replaced by the
// id of "Default" (stored back into LayerID). It acts only when asked
// (UpdateSorting, also callable from events).

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Varrow::TwoD {

class SuperWater : public Engine::Component {
public:
    std::int32_t LayerID = 0;
    std::int32_t OrderInLayer = 0;
    Engine::Ref<Engine::Renderer> CachedRenderer;

    void UpdateSorting();

    template <class B>
    static void Describe(B& t) {
        t.Field("LayerID", &SuperWater::LayerID);
        t.Field("OrderInLayer", &SuperWater::OrderInLayer);
        t.Field("CachedRenderer", &SuperWater::CachedRenderer);
        t.Method("UpdateSorting", &SuperWater::UpdateSorting);
    }

protected:
    void OnReset() override;
    void OnCreate() override;
};

}  // namespace Varrow::TwoD
