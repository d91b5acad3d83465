#pragma once
// AutoPlayer: plays the game through the pointer, as a player would. It is
// called at each input poll (the headless backend's inputDriver, or the
// window backend's) and writes the pointer of the coming frame:
//
//   level loaded   read the placed level, plan its lanes (LevelPlanner)
//   Waiting        tap the start screen (its button sets Playing)
//   Playing        hold, and drag towards the plan's lane for the next row
//   Victory/Defeat release; record the result; once the result menu is
//                  open (and shown for resultPause), tap its button (next
//                  level, or try again)
//
// With `levels` > 0 it stops the runtime after that many results, once the
// last result button was tapped (so a won level's progress is saved).
// Everything it touches is looked up again when the scene is reloaded.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "game/LevelPlanner.h"

namespace Engine {
class Button;
}

namespace Varrow::UI {
class MenuBase2;
}

namespace TheGame {

class Character;
class LevelManager;

class AutoPlayer {
public:
    struct Result {
        int level = 0;  // the number the level label shows
        bool victory = false;
        double seconds = 0;  // game time from the scene load to the result
        long long frames = 0;
    };

    explicit AutoPlayer(long long levels = 0) : _levelsToPlay(levels) {}

    // Writes the pointer for the coming frame.
    void Drive(Engine::InputState& input);

    std::function<void(const Result&)> onResult;
    const std::vector<Result>& Results() const { return _results; }
    bool AllWon() const;
    // The plan of the level being played ("-": none; empty before a level).
    const std::string& CurrentPlan() const { return _planText; }

    // Sideways steering speed in world units per second (what the planner assumes).
    float lateralSpeed = 8.0f;
    // A level still running after this many frames counts as lost and ends
    // the play, so a stuck run cannot hang a test or a benchmark.
    long long maxLevelFrames = 30 * 600;
    // How long a result menu is looked at before its button is tapped.
    float resultPause = 0.5f;

private:
    void StartLevel();
    void Tap(Engine::InputState& input, Engine::Vector2 at);
    void Steer(Engine::InputState& input);
    // The result menu and its button's screen centre, once it is fully open.
    std::optional<Engine::Vector2> OpenResultButton() const;

    long long _levelsToPlay;
    std::vector<Result> _results;
    // The level's menus in hierarchy order, each with its buttons (found
    // once per level: the menus are part of the scene from its load).
    struct Menu {
        Engine::Ref<Varrow::UI::MenuBase2> menu;
        std::vector<Engine::Ref<Engine::Button>> buttons;
    };
    std::vector<Menu> _menus;
    Engine::Ref<LevelManager> _levelManager;
    Engine::Ref<Character> _character;
    std::optional<LevelPlanner> _planner;
    std::vector<LevelPlanner::Lane> _plan;
    std::string _planText;
    long long _startFrame = 0;
    double _startSeconds = 0;  // when the level's first frame began
    double _frameSeconds = 0;  // the time stamp of the frame being set up
    bool _resultRecorded = false;
    bool _resultTapped = false;
    double _menuOpenSince = -1;  // when the result menu was first seen open
    bool _quit = false;
    int _waitingFrames = 0;
    float _pointerX = 0;
};

}  // namespace TheGame
