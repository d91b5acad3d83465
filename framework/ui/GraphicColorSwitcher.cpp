/*
 * Keeps an on/off flag and colours the graphic to match; both Switch overloads go through
 * SetSwitchedOn, which stores the flag before colouring.
 */
#include "framework/ui/GraphicColorSwitcher.h"

namespace Varrow::UI {

void GraphicColorSwitcher::OnCreate() { _graphic = GetComponent<Engine::Graphic>(); }

// Runs after OnCreate has found the graphic, which the colouring needs.
void GraphicColorSwitcher::OnStart() { SetGraphicColor(_switchedOn); }

void GraphicColorSwitcher::SetSwitchedOn(bool on) {
    _switchedOn = on;
    SetGraphicColor(on);
}

void GraphicColorSwitcher::Switch() { SetSwitchedOn(!_switchedOn); }

void GraphicColorSwitcher::Switch(bool isOn) { SetSwitchedOn(isOn); }

void GraphicColorSwitcher::SetGraphicColor(bool isOn) {
    if (Engine::Graphic* g = _graphic.Get()) g->SetColor(isOn ? SwitchedOnColor : SwitchedOffColor);
}

}  // namespace Varrow::UI
