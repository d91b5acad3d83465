/*
 * Copies one setting to a list of cameras. The notification brings no value, so its handler reads
 * the setting afresh, just as the first pass does.
 */
#include "game/SetupPostProcessing.h"

#include "framework/ApplicationSettingsBase.h"

namespace TheGame {

void SetupPostProcessing::OnCreate() {
    _change = Varrow::ApplicationSettingsBase::Instance().OnPostProcessingChange.Subscribe([this] { SetPostProcessing(); });
}

void SetupPostProcessing::OnStart() { SetPostProcessing(); }

// Replacing the subscription drops the handler that captured this.
void SetupPostProcessing::OnDestroy() { _change = {}; }

void SetupPostProcessing::SetPostProcessing() {
    const bool on = Varrow::ApplicationSettingsBase::Instance().PostProcessing();
    for (const auto& ref : Cameras)
        if (Engine::Camera* camera = ref.Get()) camera->RenderPostProcessing = on;
}

}  // namespace TheGame
