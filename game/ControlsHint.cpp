/*
 * Switches two labels between their own texts and device-specific ones. OnCreate saves each
 * label's table and key, which must precede the first Show in OnStart, as Show overwrites them; a
 * return to touch puts the saved pair back.
 */
#include "game/ControlsHint.h"

#include "framework/ApplicationSettingsBase.h"

namespace TheGame {

using Varrow::InputType;

void ControlsHint::OnCreate() {
    if (RunHint) _run = {RunHint->LocalizationPack, RunHint->Key()};
    if (SteerHint) _steer = {SteerHint->LocalizationPack, SteerHint->Key()};
}

void ControlsHint::OnStart() {
    auto& settings = Varrow::ApplicationSettingsBase::Instance();
    Engine::Ref<ControlsHint> self(this);
    _inputTypeChange = settings.OnCurrentInputTypeChange.Subscribe([self](InputType, InputType now) {
        if (self) self->Show(now);
    });
    // Sets the labels for the type in force now; the subscription above handles later changes.
    Show(settings.CurrentInputType());
}

void ControlsHint::Show(InputType type) {
    Apply(RunHint.Get(), _run, type, KeyboardRunKey, ControllerRunKey);
    Apply(SteerHint.Get(), _steer, type, KeyboardSteerKey, ControllerSteerKey);
}

void ControlsHint::Apply(Varrow::UI::TextLocalizatorTMP* label, const Original& original, InputType type,
                         const std::string& keyboardKey, const std::string& controllerKey) {
    if (!label) return;
    if (type == InputType::MouseAndKeyboard || type == InputType::Controller) {
        label->LocalizationPack = Texts;
        label->SetKey(type == InputType::Controller ? controllerKey : keyboardKey);
    } else {
        label->LocalizationPack = original.pack;
        label->SetKey(original.key);
    }
    // Comes last so that the table and the key have both been replaced when the text is looked up.
    label->Translate();
}

}  // namespace TheGame
