#pragma once
// GraphicColorSwitcher: colours the UI graphic on its object with one colour
// while switched on and another while off. The saved state is applied once
// before the first frame; every switch applies its colour at once.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Varrow::UI {

class GraphicColorSwitcher : public Engine::Component {
public:
    Engine::Color SwitchedOnColor{0, 1, 0, 1};
    Engine::Color SwitchedOffColor{1, 0, 0, 1};

    bool SwitchedOn() const { return _switchedOn; }
    void SetSwitchedOn(bool on);
    virtual void Switch();
    virtual void Switch(bool isOn);

    template <class B>
    static void Describe(B& t) {
        t.Field("SwitchedOnColor", &GraphicColorSwitcher::SwitchedOnColor);
        t.Field("SwitchedOffColor", &GraphicColorSwitcher::SwitchedOffColor);
        t.Field("_switchedOn", &GraphicColorSwitcher::_switchedOn);
        t.Setter("SwitchedOn", &GraphicColorSwitcher::SetSwitchedOn);
        // Both overloads: a toggle's event passes its state, a button's none.
        t.Method("Switch", static_cast<void (GraphicColorSwitcher::*)(bool)>(&GraphicColorSwitcher::Switch));
        t.Method("Switch", static_cast<void (GraphicColorSwitcher::*)()>(&GraphicColorSwitcher::Switch));
        t.template Requires<Engine::Graphic>();
    }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetGraphicColor(bool isOn);

    bool _switchedOn = true;
    Engine::Ref<Engine::Graphic> _graphic;
};

}  // namespace Varrow::UI
