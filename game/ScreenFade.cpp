#include "game/ScreenFade.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/ApplicationSettingsBase.h"

namespace TheGame {

namespace {
bool Animated() { return Varrow::ApplicationSettingsBase::Instance().AnimMenus(); }
}  // namespace

void ScreenFade::SetCurtain(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (!Curtain) return;
    Curtain->alpha = _alpha;
    // Clearing, it lets the taps through (the start screen takes them at once).
    Curtain->blocksRaycasts = _direction > 0 || _reloading;
    Curtain->GetSceneObject().SetActive(_alpha > 0);
}

void ScreenFade::OnStart() {
    if (Animated() && Duration > 0) {
        _direction = -1;
        SetCurtain(1);
    } else {
        SetCurtain(0);
    }
}

void ScreenFade::FadeOutAndReload() {
    if (_reloading) return;
    _reloading = true;
    if (!Animated() || Duration <= 0) {
        if (Reloader) Reloader->ReloadScene();
        return;
    }
    _direction = 1;
    SetCurtain(std::max(_alpha, 0.01f));
}

void ScreenFade::OnUpdate() {
    if (_direction == 0) return;
    // Real time: the fade runs the same when the game's time is scaled or paused.
    SetCurtain(_alpha + float(_direction) * Engine::Time::UnscaledDeltaTime() / Duration);
    if (_direction < 0 && _alpha <= 0) _direction = 0;
    if (_direction > 0 && _alpha >= 1) {
        _direction = 0;
        if (Reloader) Reloader->ReloadScene();
    }
}

}  // namespace TheGame
