#pragma once
// PauseMenuController: the pause menu of a run. TogglePause (wired to the
// pause action: Escape, a controller's start button) switches the gameplay
// pause flag while a level is being played (an open dropdown list, else an
// open settings menu, takes the press first: it closes, and nothing else
// happens); the flag's OnPause opens
// PauseMenu and stops game time (Time::TimeScale 0), OnUnpause closes it and
// lets time run again, so a suspend of the application opens the menu too.
// The menu's buttons call Resume, OpenSettings and Restart. OpenSettings
// closes the pause menu and opens it again, on SettingsButton, when the
// settings menu closes while the game is still paused.
//
// The settings button is shown only when the scene has a settings menu at
// SettingsMenuPath. Time runs again when this component goes (a restart
// reloads the scene while paused).

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/MenuBase2.h"
#include "game/SceneReloader.h"

namespace TheGame {

class PauseMenuController : public Engine::Component {
public:
    Engine::Ref<Varrow::UI::MenuBase2> PauseMenu;
    Engine::Ref<Engine::SceneObject> SettingsButton;
    std::string SettingsMenuPath = "Canvas/Settings Menu";
    Engine::Ref<SceneReloader> Reloader;

    void TogglePause();
    void Resume();
    void Restart();
    void OpenSettings();
    bool PausedTime() const { return _pausedTime; }

    template <class B>
    static void Describe(B& t) {
        using P = PauseMenuController;
        t.Field("PauseMenu", &P::PauseMenu);
        t.Field("SettingsButton", &P::SettingsButton);
        t.Field("SettingsMenuPath", &P::SettingsMenuPath);
        t.Field("Reloader", &P::Reloader);
        t.Method("TogglePause", &P::TogglePause);
        t.Method("Resume", &P::Resume);
        t.Method("Restart", &P::Restart);
        t.Method("OpenSettings", &P::OpenSettings);
    }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Paused();
    void Unpaused();
    Varrow::UI::MenuBase2* SettingsMenu() const;

    std::uint64_t _onPause = 0, _onUnpause = 0, _settingsClosed = 0;
    bool _pausedTime = false;
    float _timeScale = 1.0f;
};

}  // namespace TheGame
