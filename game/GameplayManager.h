#pragma once
// GameplayManager: the scene singleton that holds the state of the current
// run, its GameplayStatus and whether gameplay is paused.
//
// Writing either property stores the new value, then starts and stops the
// matching timers, then fires the matching event; writing the current value
// does nothing. Listeners therefore see the new value.
//
//   GameStatus  StartPlayingTimer  DefeatTimer  VictoryTimer  event
//   Playing     Start              Stop         Stop          OnStartPlaying
//   Defeat      Stop               Start        Stop          OnDefeat
//   Victory     Stop               Stop         Start         OnVictory
//   Waiting (or any other number): only the field changes.
//
//   IsGameplayPaused  true:  PauseTimer.Start, UnpauseTimer.Stop, OnPause
//                     false: PauseTimer.Stop,  UnpauseTimer.Start, OnUnpause
//
// Every frame the five timers are updated (Pause, Unpause, StartPlaying,
// Defeat, Victory), whatever the status and the pause flag. When the system
// suspends the application gameplay is paused; resuming changes nothing, so
// the game stays paused until something unpauses it. The manager changes
// nothing else: pausing does not stop movement, tweens or time.

#include <cstdint>

#include "engine/events/Event.h"
#include "engine/reflect/EnumInfo.h"
#include "framework/Singleton.h"
#include "framework/timers/SuperTimer.h"

namespace Engine {
class Registry;
}

namespace TheGame {

class GameplayManager : public Varrow::Singleton<GameplayManager> {
public:
    enum class GameplayStatus : std::int32_t { Waiting = 0, Playing = 1, Defeat = 9, Victory = 10 };
    friend constexpr auto EnumMembers(GameplayStatus) {
        return std::to_array<Engine::EnumMember<GameplayStatus>>({{"Waiting", GameplayStatus::Waiting},
                                                                  {"Playing", GameplayStatus::Playing},
                                                                  {"Defeat", GameplayStatus::Defeat},
                                                                  {"Victory", GameplayStatus::Victory}});
    }

    Engine::Event<> OnPause;
    Engine::Event<> OnUnpause;
    Engine::Event<> OnStartPlaying;
    Engine::Event<> OnDefeat;
    Engine::Event<> OnVictory;
    Varrow::SuperTimer PauseTimer;
    Varrow::SuperTimer UnpauseTimer;
    Varrow::SuperTimer StartPlayingTimer;
    Varrow::SuperTimer DefeatTimer;
    Varrow::SuperTimer VictoryTimer;

    GameplayStatus GameStatus() const { return _gameStatus; }
    void SetGameStatus(GameplayStatus value);
    bool IsGameplayPaused() const { return _isGameplayPaused; }
    void SetIsGameplayPaused(bool value);
    void SwitchGameplayPause();

    template <class B>
    static void Describe(B& t) {
        t.Field("OnPause", &GameplayManager::OnPause);
        t.Field("OnUnpause", &GameplayManager::OnUnpause);
        t.Field("OnStartPlaying", &GameplayManager::OnStartPlaying);
        t.Field("OnDefeat", &GameplayManager::OnDefeat);
        t.Field("OnVictory", &GameplayManager::OnVictory);
        t.Field("PauseTimer", &GameplayManager::PauseTimer);
        t.Field("UnpauseTimer", &GameplayManager::UnpauseTimer);
        t.Field("StartPlayingTimer", &GameplayManager::StartPlayingTimer);
        t.Field("DefeatTimer", &GameplayManager::DefeatTimer);
        t.Field("VictoryTimer", &GameplayManager::VictoryTimer);
        // The state at load; reading it starts no timer and fires no event.
        t.Field("_isGameplayPaused", &GameplayManager::_isGameplayPaused);
        t.Field("_gameStatus", &GameplayManager::_gameStatus);
        t.Setter("GameStatus", &GameplayManager::SetGameStatus);
        t.Setter("IsGameplayPaused", &GameplayManager::SetIsGameplayPaused);
        t.Method("SwitchGameplayPause", &GameplayManager::SwitchGameplayPause);
    }

protected:
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    bool _isGameplayPaused = false;
    GameplayStatus _gameStatus = GameplayStatus::Waiting;
};

}  // namespace TheGame
