#pragma once
// RectMask: clips the drawing and the hit tests of every graphic below its
// object to its own RectTransform's box (see UIDrawList.h). A scroll view's
// viewport carries one.

#include "engine/ui/RectTransform.h"

namespace Engine {

class RectMask : public Component {
public:
    template <class B>
    static void Describe(B& t) {
        t.template Requires<RectTransform>();
    }
};

}  // namespace Engine
