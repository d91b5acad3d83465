#pragma once
// Renderer: the base of the components that draw something (MeshRenderer,
// SpriteRenderer, ParticleSystemRenderer). It carries the sorting of what
// is drawn with blending: sprites, particles and transparent meshes are
// drawn by sorting layer (the layers' order), then by sorting order (lower
// first), then back to front. Opaque meshes ignore sorting.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class Renderer : public Component {
public:
    std::int32_t SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(std::int32_t id) { _sortingLayerId = id; }
    // The name of the layer (empty for an id no layer has); setting a name
    // no layer has puts the renderer on "Default".
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }

    template <class B>
    static void Describe(B& t) {
        t.Field("SortingLayerID", &Renderer::_sortingLayerId);
        t.Field("SortingOrder", &Renderer::_sortingOrder);
        t.Setter("SortingOrder", &Renderer::SetSortingOrder);
    }

private:
    std::int32_t _sortingLayerId = 0;
    std::int32_t _sortingOrder = 0;
};

}  // namespace Engine
