/*
 * Two setters drive the run's state, and the frame update advances the timers they start and stop.
 * Each setter stores its value before it touches timers or fires events, and the events come last.
 */
#include "game/GameplayManager.h"

#include "engine/reflect/Registry.h"

namespace TheGame {

void GameplayManager::SetGameStatus(GameplayStatus value) {
    // Setting the same status again, even from a listener of its own event, neither restarts a
    // timer nor fires twice.
    if (value == _gameStatus) return;
    _gameStatus = value;
    switch (value) {
        case GameplayStatus::Playing:
            StartPlayingTimer.Start();
            DefeatTimer.Stop();
            VictoryTimer.Stop();
            OnStartPlaying.Invoke();
            break;
        case GameplayStatus::Defeat:
            StartPlayingTimer.Stop();
            DefeatTimer.Start();
            VictoryTimer.Stop();
            OnDefeat.Invoke();
            break;
        case GameplayStatus::Victory:
            StartPlayingTimer.Stop();
            DefeatTimer.Stop();
            VictoryTimer.Start();
            OnVictory.Invoke();
            break;
        default:  // Waiting, or a number without a member
            break;
    }
}

void GameplayManager::SetIsGameplayPaused(bool value) {
    if (value == _isGameplayPaused) return;
    _isGameplayPaused = value;
    if (value) {
        PauseTimer.Start();
        UnpauseTimer.Stop();
        OnPause.Invoke();
    } else {
        PauseTimer.Stop();
        UnpauseTimer.Start();
        OnUnpause.Invoke();
    }
}

void GameplayManager::SwitchGameplayPause() { SetIsGameplayPaused(!IsGameplayPaused()); }

void GameplayManager::OnUpdate() {
    PauseTimer.Update();
    UnpauseTimer.Update();
    StartPlayingTimer.Update();
    DefeatTimer.Update();
    VictoryTimer.Update();
}

void GameplayManager::OnApplicationPause(bool paused) {
    // Goes through the setter, so a game that is already paused keeps its PauseTimer running
    // without a restart.
    if (paused) SetIsGameplayPaused(true);
}

}  // namespace TheGame
