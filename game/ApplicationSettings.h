#pragma once
// ApplicationSettings: the game's settings asset, the framework's shared
// preferences plus the game's own (saved after the inherited ones).

#include "framework/ApplicationSettingsBase.h"

namespace Engine {
class Registry;
}

namespace TheGame {

class ApplicationSettings : public Varrow::ApplicationSettingsBase {
public:
    // The settings asset as the game's class; null when it is of another class.
    static ApplicationSettings* Instance();

    Engine::Notification<float, float> OnDemoPropertyChange;

    float DemoProperty();
    void SetDemoProperty(float value);

    template <class B>
    static void Describe(B& t) {
        Varrow::ApplicationSettingsBase::Describe(t);
        t.Field("_demoProperty", &ApplicationSettings::_demoProperty, Engine::Saved);
        t.Setter("DemoProperty", &ApplicationSettings::SetDemoProperty);
    }

private:
    float _demoProperty = 0.0f;
};

}  // namespace TheGame
