#pragma once
// ShadowCaster2D: the outline of a shadow that 2D lights cast from this
// object. The outline is designer data: it has no public setter, and tools
// that rebuild it write the described private fields by name through the
// reflection ("m_ShapePath", "m_ShapePathHash"), then the renderer rebuilds
// the shadow mesh when the hash changes.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class ShadowCaster2D : public Component {
public:
    bool castsShadows = true;
    bool selfShadows = false;

    const std::vector<Vector3>& ShapePath() const { return m_ShapePath; }
    std::int32_t ShapePathHash() const { return m_ShapePathHash; }

    template <class B>
    static void Describe(B& t) {
        t.Field("castsShadows", &ShadowCaster2D::castsShadows);
        t.Field("selfShadows", &ShadowCaster2D::selfShadows);
        t.Field("m_ShapePath", &ShadowCaster2D::m_ShapePath);
        t.Field("m_ShapePathHash", &ShadowCaster2D::m_ShapePathHash);
    }

private:
    std::vector<Vector3> m_ShapePath;
    std::int32_t m_ShapePathHash = 0;
};

}  // namespace Engine
