/*
 * Gives the SettingsControl template one call for three control types, keeping their full
 * definitions out of its header.
 */
#include "game/ui/SettingsControl.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace TheGame::UI {

void ShowInControl(Engine::Slider& slider, float value) { slider.SetValue(value); }
void ShowInControl(Engine::Toggle& toggle, bool value) { toggle.SetIsOn(value); }
void ShowInControl(Engine::Dropdown& dropdown, int value) { dropdown.SetValue(value); }

}  // namespace TheGame::UI
