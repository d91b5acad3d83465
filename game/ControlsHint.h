#pragma once
// ControlsHint: makes the start screen's hints name the controls of the
// player's device. It follows the settings' current input type: for
// MouseAndKeyboard and Controller it shows the keys of Texts given below;
// for Touchscreen and Undefined the labels keep the table and keys the scene
// gave them (the touch hints).

#include <string>

#include "engine/events/Notification.h"
#include "engine/scene/Component.h"
#include "framework/InputType.h"
#include "framework/Localization.h"
#include "framework/ui/TextLocalizatorTMP.h"

namespace TheGame {

class ControlsHint : public Engine::Component {
public:
    Engine::Ref<Varrow::UI::TextLocalizatorTMP> RunHint;
    Engine::Ref<Varrow::UI::TextLocalizatorTMP> SteerHint;
    Engine::Ref<Varrow::Localization> Texts;
    std::string KeyboardRunKey = "keys_to_run";
    std::string KeyboardSteerKey = "keys_to_steer";
    std::string ControllerRunKey = "pad_to_run";
    std::string ControllerSteerKey = "pad_to_steer";

    template <class B>
    static void Describe(B& t) {
        using H = ControlsHint;
        t.Field("RunHint", &H::RunHint);
        t.Field("SteerHint", &H::SteerHint);
        t.Field("Texts", &H::Texts);
        t.Field("KeyboardRunKey", &H::KeyboardRunKey);
        t.Field("KeyboardSteerKey", &H::KeyboardSteerKey);
        t.Field("ControllerRunKey", &H::ControllerRunKey);
        t.Field("ControllerSteerKey", &H::ControllerSteerKey);
    }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct Original {
        Engine::Ref<Varrow::Localization> pack;
        std::string key;
    };
    void Show(Varrow::InputType type);
    void Apply(Varrow::UI::TextLocalizatorTMP* label, const Original& original, Varrow::InputType type,
               const std::string& keyboardKey, const std::string& controllerKey);

    Original _run, _steer;
    Engine::ScopedSubscription _inputTypeChange;
};

}  // namespace TheGame
