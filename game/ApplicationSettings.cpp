/*
 * Gives the game typed access to its own preference on top of the shared ones. Reading makes sure
 * the settings are loaded first; writing goes through a check and then the shared change step.
 */
#include "game/ApplicationSettings.h"

#include "engine/core/ObjectCast.h"
#include "engine/reflect/Registry.h"
#include "framework/FiniteValue.h"

namespace TheGame {

ApplicationSettings* ApplicationSettings::Instance() {
    return Engine::ObjectCast<ApplicationSettings>(&Varrow::ApplicationSettingsBase::Instance());
}

float ApplicationSettings::DemoProperty() {
    EnsureLoaded();
    return _demoProperty;
}

void ApplicationSettings::SetDemoProperty(float value) {
    // A refused value returns here, before the change step.
    if (!Varrow::AcceptFinite(value, "ApplicationSettings.DemoProperty", _demoProperty)) return;
    Change(_demoProperty, value, OnDemoPropertyChange);
}

}  // namespace TheGame
