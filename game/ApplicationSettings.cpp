#include "game/ApplicationSettings.h"

#include "engine/reflect/Registry.h"

namespace TheGame {

ApplicationSettings* ApplicationSettings::Instance() {
    return dynamic_cast<ApplicationSettings*>(&Varrow::ApplicationSettingsBase::Instance());
}

float ApplicationSettings::DemoProperty() {
    EnsureLoaded();
    return _demoProperty;
}

void ApplicationSettings::SetDemoProperty(float value) { Change(_demoProperty, value, OnDemoPropertyChange); }

}  // namespace TheGame
