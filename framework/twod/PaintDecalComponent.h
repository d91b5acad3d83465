#pragma once
// PaintDecalComponent: gives a scene object a PaintDecal that designers fill
// in; no behaviour of its own.

#include "engine/scene/Component.h"
#include "framework/twod/PaintDecal.h"

namespace Varrow::TwoD {

class PaintDecalComponent : public Engine::Component {
public:
    PaintDecal Painter;

    template <class B>
    static void Describe(B& t) {
        t.Field("Painter", &PaintDecalComponent::Painter);
    }
};

}  // namespace Varrow::TwoD
