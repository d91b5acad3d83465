#pragma once
// ScreenFade: the fade between levels. Its Curtain (a full-screen image with
// a CanvasGroup, drawn over everything) covers the screen when the scene
// loads and fades out over Duration; FadeOutAndReload (wired to the result
// menus' buttons) fades it in, then has Reloader reload the scene, which
// starts covered and fades out again. The curtain is switched off while
// clear, so it costs nothing and blocks no taps; while it fades in it takes
// the taps, so a button cannot be pressed twice. With the menu animations
// switched off there is no fade: the reload happens at once.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/SceneReloader.h"

namespace TheGame {

class ScreenFade : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> Curtain;
    Engine::Ref<SceneReloader> Reloader;
    float Duration = 0.3f;

    void FadeOutAndReload();
    bool Fading() const { return _direction != 0; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Curtain", &ScreenFade::Curtain);
        t.Field("Reloader", &ScreenFade::Reloader);
        t.Field("Duration", &ScreenFade::Duration);
        t.Method("FadeOutAndReload", &ScreenFade::FadeOutAndReload);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetCurtain(float alpha);
    int _direction = 0;  // -1 clearing, +1 covering, 0 still
    bool _reloading = false;
    float _alpha = 0;
};

}  // namespace TheGame
