#pragma once
// SelectThisOnEnable: gives keyboard or controller focus to its control each
// time its object is enabled (typically a menu's first button).

#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

namespace Varrow::UI {

class SelectThisOnEnable : public Engine::Component {
public:
    template <class B>
    static void Describe(B& t) {
        t.Field("_selectable", &SelectThisOnEnable::_selectable);
        t.template Requires<Engine::Selectable>();
    }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::Selectable> _selectable;
};

}  // namespace Varrow::UI
