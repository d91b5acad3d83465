/*
 * Keeps the pause menu and the time scale in step with the GameplayManager's pause state.
 * TogglePause and Resume ask the manager for a change; its OnPause and OnUnpause events lead to
 * Paused and Unpaused, which do the work on menu and time. While the settings are open the pause
 * menu is closed but the game stays paused, and a listener brings the menu back when they close.
 */
#include "game/PauseMenuController.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/SelectionNavigator.h"
#include "game/GameplayManager.h"

namespace TheGame {

using Status = GameplayManager::GameplayStatus;

void PauseMenuController::OnStart() {
    if (SettingsButton) SettingsButton->SetActive(SettingsMenu() != nullptr);
    GameplayManager* manager = GameplayManager::Instance();
    if (!manager) return;
    // The listeners hold this reference and test it before use, in case one is called after the
    // component is gone.
    Engine::Ref<PauseMenuController> self(this);
    _onPause = manager->OnPause.AddListener([self] {
        if (self) self->Paused();
    });
    _onUnpause = manager->OnUnpause.AddListener([self] {
        if (self) self->Unpaused();
    });
    // A pause that began before the listeners were added sends them no event, so it is caught up
    // with here.
    if (manager->IsGameplayPaused()) Paused();
}

void PauseMenuController::OnDestroy() {
    if (GameplayManager* manager = GameplayManager::Instance()) {
        manager->OnPause.RemoveListener(_onPause);
        manager->OnUnpause.RemoveListener(_onUnpause);
    }
    // The time scale is global: destroyed during a pause, this object would otherwise leave time
    // stopped.
    if (_pausedTime) Engine::Time::SetTimeScale(_timeScale);
    _pausedTime = false;
}

void PauseMenuController::TogglePause() {
    // A cancel that the selection navigator takes goes no further, so one press does not also
    // toggle the pause.
    if (Engine::SelectionNavigator::Cancel()) return;
    // The settings menu closes first, also when nothing in it is selected (a
    // click on its backdrop); its PressOnCancel closes it as its button does.
    if (Varrow::UI::MenuBase2* settings = SettingsMenu();
        settings && settings->CurrentState() == Varrow::UI::MenuBase2::MenuStates::Opened) {
        auto* cancel = settings->GetComponent<Engine::PressOnCancel>();
        if (!cancel || !cancel->OnCancel()) settings->Close();
        return;
    }
    GameplayManager* manager = GameplayManager::Instance();
    if (!manager) return;
    // Only a level being played pauses; a paused game always resumes.
    if (!manager->IsGameplayPaused() && manager->GameStatus() != Status::Playing) return;
    manager->SwitchGameplayPause();
}

void PauseMenuController::Resume() {
    if (GameplayManager* manager = GameplayManager::Instance()) manager->SetIsGameplayPaused(false);
}

void PauseMenuController::Restart() {
    // The pause is lifted before the reload, so that the time scale of 0 is not carried into it.
    Resume();
    if (Reloader) Reloader->ReloadScene();
}

void PauseMenuController::OpenSettings() {
    Varrow::UI::MenuBase2* settings = SettingsMenu();
    if (!settings) return;
    // The settings menu takes the screen; the pause menu comes back when it closes.
    if (PauseMenu) PauseMenu->Close();
    // Nonzero means a listener is still waiting for the settings to close; a second one would
    // reopen the pause menu twice.
    if (_settingsClosed == 0) {
        Engine::Ref<PauseMenuController> self(this);
        Engine::Ref<Varrow::UI::MenuBase2> menu(settings);
        _settingsClosed = settings->OnBeforeClose.AddListener([self, menu] {
            if (!self) return;
            // Serves one closing only: it removes itself and clears the handle, so the next
            // OpenSettings adds a new one.
            if (menu) menu->OnBeforeClose.RemoveListener(self->_settingsClosed);
            self->_settingsClosed = 0;
            GameplayManager* manager = GameplayManager::Instance();
            // If the game was resumed while the settings were open, the pause menu stays closed.
            if (!self->PauseMenu || !manager || !manager->IsGameplayPaused()) return;
            self->PauseMenu->Open();
            // Back on the button that opened the settings.
            if (self->SettingsButton)
                if (auto* button = self->SettingsButton->GetComponent<Engine::Selectable>()) button->Select();
        });
    }
    settings->Open();
}

// Looks the menu up afresh on each call. Null means an empty path, no such object or no menu on
// it, and the callers then act as if there were no settings.
Varrow::UI::MenuBase2* PauseMenuController::SettingsMenu() const {
    Engine::Scene* scene = GetSceneObject().GetScene();
    Engine::SceneObject* object = scene && !SettingsMenuPath.empty() ? scene->Find(SettingsMenuPath) : nullptr;
    return object ? object->GetComponent<Varrow::UI::MenuBase2>() : nullptr;
}

void PauseMenuController::Paused() {
    // A second call during the same pause must not save the scale again: it would store 0, and
    // resuming would leave time stopped.
    if (!_pausedTime) {
        _timeScale = Engine::Time::TimeScale();
        Engine::Time::SetTimeScale(0.0f);
        _pausedTime = true;
    }
    if (PauseMenu) PauseMenu->Open();
}

void PauseMenuController::Unpaused() {
    // Puts back the saved scale instead of 1, so a game running at 0.5 resumes at 0.5.
    if (_pausedTime) Engine::Time::SetTimeScale(_timeScale);
    _pausedTime = false;
    if (PauseMenu) PauseMenu->Close();
}

}  // namespace TheGame
