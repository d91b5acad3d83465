/*
 * Counts frames and unscaled time in OnUpdate and writes their quotient to the label, while Apply
 * switches the label with the setting, at start and on each change.
 */
#include "game/ui/FpsLabel.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "framework/ApplicationSettingsBase.h"

namespace TheGame::UI {

void FpsLabel::OnReset() { CachedLabel = GetComponent<Engine::TextGraphic>(); }

void FpsLabel::OnCreate() {
    if (!CachedLabel) CachedLabel = GetComponent<Engine::TextGraphic>();
    _change = Varrow::ApplicationSettingsBase::Instance().OnShowFpsChange.Subscribe([this] { Apply(); });
}

void FpsLabel::OnStart() { Apply(); }

// The callback captures this, so it must not outlive the component.
void FpsLabel::OnDestroy() { _change = {}; }

void FpsLabel::Apply() {
    if (Engine::TextGraphic* label = CachedLabel.Get()) label->SetEnabled(Varrow::ApplicationSettingsBase::Instance().ShowFps());
}

void FpsLabel::OnUpdate() {
    Engine::TextGraphic* label = CachedLabel.Get();
    // A hidden label stops the count; a partial window resumes when it is shown again.
    if (!label || !label->Enabled()) return;
    _window += Engine::Time::UnscaledDeltaTime();
    ++_frames;
    // An empty label gets its first reading without waiting. Otherwise 16 frames in 0.51 s give
    // 31.4, shown as 31.
    if (_window < 0.5f && !label->Text().empty()) return;
    const int fps = _window > 0 ? int(std::lround(float(_frames) / _window)) : 0;
    label->SetText(std::to_string(fps) + " FPS");  // short: no allocation
    _window = 0;
    _frames = 0;
}

}  // namespace TheGame::UI
