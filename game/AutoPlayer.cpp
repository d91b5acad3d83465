/*
 * Plays levels by writing pointer input, one Drive call per frame. A new LevelManager instance
 * marks a freshly loaded level, for which StartLevel gathers the menus, the character and a lane
 * plan. The gameplay status then decides whether Drive taps to start, steers along the plan or
 * handles the result. Tap and Steer share _pointerX, so a drag goes on from the last pointer
 * position.
 */
#include "game/AutoPlayer.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/MenuBase2.h"
#include "game/Character.h"
#include "game/GameplayManager.h"
#include "game/LevelLayout.h"
#include "game/LevelManager.h"
#include "game/PersistentDataStorage.h"
#include "game/Track.h"

namespace TheGame {

using GS = GameplayManager::GameplayStatus;

namespace {
// A tap: pressed and released within the coming frame.
void PressAndRelease(Engine::InputState& input) {
    // Both events go into one frame, and the held flag gives the state after them, hence false.
    input.pointerEvents.push_back(Engine::ButtonEvent::Down);
    input.pointerEvents.push_back(Engine::ButtonEvent::Up);
    input.pointerHeld = false;
}
}  // namespace

bool AutoPlayer::AllWon() const {
    // all_of is true for an empty list, so the first test keeps a run without results from
    // counting as won.
    return !_results.empty() && std::all_of(_results.begin(), _results.end(), [](const Result& r) { return r.victory; });
}

void AutoPlayer::StartLevel() {
    _levelManager = LevelManager::Instance();
    _character = {};
    _planner.reset();
    _plan.clear();
    _planText.clear();
    _resultRecorded = _resultTapped = false;
    _menuOpenSince = -1;
    _waitingFrames = 0;
    _startFrame = Engine::Time::FrameCount();
    // The current stamp is the end of the first frame's time step, so the step is taken off: at
    // 10.02 with a delta of 0.02 the level began at 10.00.
    _startSeconds = Engine::Time::SecondsAsDouble() - Engine::Time::DeltaTime();
    Engine::Scene* scene = Engine::Runtime::Current().ActiveScene();
    // Menus and buttons are collected even while inactive, because a result menu may open much
    // later; OpenResultButton tests what is active at that time.
    _menus.clear();
    if (scene)
        for (Engine::SceneObject* root : scene->RootObjects())
            for (Varrow::UI::MenuBase2* menu : root->GetComponentsInChildren<Varrow::UI::MenuBase2>(true)) {
                Menu& m = _menus.emplace_back();
                m.menu = menu;
                for (Engine::Button* b : menu->GetSceneObject().GetComponentsInChildren<Engine::Button>(true))
                    m.buttons.emplace_back(b);
            }
    const Track* track = Track::Instance();
    if (!scene || !track) return;
    for (Engine::SceneObject* root : scene->RootObjects()) {
        if (root->GetComponentsInChildren<Character>().empty()) continue;
        _character = root->GetComponentsInChildren<Character>().front();
        const Engine::Transform& t = track->GetTransform();
        LevelPlanner::Layout layout = ReadLevelLayout(*root, t.Position().x, t.LocalScale().x);
        layout.lateralSpeed = lateralSpeed;
        _planner.emplace(std::move(layout));
        if (auto plan = _planner->FindPlan()) _plan = *plan;
        // An empty plan has two meanings: without rows there is nothing to plan, but with rows it
        // means that no winning path was found.
        _planText = _planner->Rows().empty() || !_plan.empty() ? LevelPlanner::ToString(_plan) : "unwinnable";
        break;
    }
}

void AutoPlayer::Tap(Engine::InputState& input, Engine::Vector2 at) {
    input.pointerPosition = at;
    _pointerX = at.x;
    PressAndRelease(input);
}

void AutoPlayer::Steer(Engine::InputState& input) {
    // The press is sent once; later frames just keep the pointer held, so the movement counts as
    // one drag.
    if (!input.pointerHeld) {
        input.pointerEvents.push_back(Engine::ButtonEvent::Down);
        input.pointerHeld = true;
    }
    if (!_character || !_planner) return;
    const Engine::Vector3 p = _character->GetTransform().Position();
    float target = _planner->LaneX(LevelPlanner::Lane::Centre);
    const auto& rows = _planner->Rows();
    const float halfDepth = _planner->GetLayout().characterHalfDepth;
    // The first row not yet cleared sets the lane, which relies on rows being ordered by z. With
    // zMax 20 and a half depth of 0.5, a row stays the target until the character reaches z 20.5.
    // After the last row the target is the centre lane.
    for (std::size_t r = 0; r < rows.size() && r < _plan.size(); ++r)
        if (rows[r].zMax + halfDepth > p.z) {
            target = _planner->LaneX(_plan[r]);
            break;
        }
    // The lower bound on the delta keeps the step above zero when no time has passed. At speed 8
    // and a delta of 0.02 the character is moved by at most 0.16 units.
    const float step = lateralSpeed * std::max(Engine::Time::DeltaTime(), 1.0f / 120.0f);
    const float dx = std::clamp(target - p.x, -step, step);
    const float sensitivity = _character->CachedCharacterInput ? _character->CachedCharacterInput->Sensitivity : 1.0f;
    // Turns world units into pixels: with sensitivity 2 and a screen 1000 wide, a dx of 0.1 moves
    // the pointer by 50. The test avoids a division by zero.
    if (sensitivity != 0) _pointerX += dx / sensitivity * float(Engine::Screen::Width());
    input.pointerPosition.x = _pointerX;
}

// The first menu in hierarchy order to pass every test wins. An empty result just means not yet,
// and Drive asks again on the next frame.
std::optional<Engine::Vector2> AutoPlayer::OpenResultButton() const {
    for (const Menu& m : _menus) {
        const Varrow::UI::MenuBase2* menu = m.menu.Get();
        if (!menu || !menu->GetSceneObject().ActiveInHierarchy()) continue;
        if (menu->CurrentState() != Varrow::UI::MenuBase2::MenuStates::Opened) continue;
        // Its first button that is shown.
        const Engine::Button* button = nullptr;
        for (const auto& b : m.buttons)
            if (b && b->GetSceneObject().ActiveInHierarchy()) {
                button = b.Get();
                break;
            }
        if (!button) continue;
        // Fully faded in: the menu's own opening has finished.
        if (const auto* group = menu->GetSceneObject().GetComponent<Engine::CanvasGroup>(); group && group->alpha < 0.999f)
            continue;
        const auto* rect = button->GetSceneObject().GetComponent<Engine::RectTransform>();
        if (rect) return rect->ScreenRect().Center();
    }
    return std::nullopt;
}

void AutoPlayer::Drive(Engine::InputState& input) {
    if (_quit) return;
    // The result was set in the previous frame, which ended at this stamp.
    const double previousFrameEnd = _frameSeconds;
    _frameSeconds = Engine::Time::SecondsAsDouble();
    // Cleared ahead of the returns below, so an earlier tap is not repeated while no level is
    // present.
    input.pointerEvents.clear();
    LevelManager* manager = LevelManager::Instance();
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!manager || !gameplay) return;
    if (_levelManager.Get() != manager) {
        // The limit is tested when a new level appears. With a limit of 3, the third result's
        // button is still tapped, and the level loaded by that tap ends the run.
        if (_levelsToPlay > 0 && (long long)_results.size() >= _levelsToPlay) {
            _quit = true;
            Engine::Runtime::Current().Quit();
            return;
        }
        StartLevel();
        input.pointerHeld = false;
        input.pointerPosition = {float(Engine::Screen::Width()) * 0.5f, float(Engine::Screen::Height()) * 0.5f};
        _pointerX = input.pointerPosition.x;
    }
    const Engine::Vector2 centre{float(Engine::Screen::Width()) * 0.5f, float(Engine::Screen::Height()) * 0.5f};
    // With the default of 18000, the run ends at 18001 frames after the start. The result keeps
    // its default victory value, false.
    if (!_resultRecorded && Engine::Time::FrameCount() - _startFrame > maxLevelFrames) {
        Result r;
        r.level = PersistentDataStorage::Instance().CurrentLevel() + 1;
        r.frames = Engine::Time::FrameCount() - _startFrame;
        r.seconds = previousFrameEnd - _startSeconds;
        _results.push_back(r);
        if (onResult) onResult(r);
        _quit = true;
        Engine::Runtime::Current().Quit();
        return;
    }
    switch (gameplay->GameStatus()) {
        // The counter restarts with each level, so taps fall on waiting frames 0, 15, 30 and so
        // on.
        case GS::Waiting:
            // Tap the start screen; again now and then if nothing happened.
            if (_waitingFrames++ % 15 == 0) Tap(input, centre);
            break;
        case GS::Playing: Steer(input); break;
        // Any status other than Waiting and Playing counts as finished. The drag is released
        // first, so its Up comes before the button tap's Down.
        default: {
            if (input.pointerHeld) {
                input.pointerEvents.push_back(Engine::ButtonEvent::Up);
                input.pointerHeld = false;
            }
            // This status lasts for many frames, so the flag limits the level to one result and
            // one callback.
            if (!_resultRecorded) {
                _resultRecorded = true;
                Result r;
                r.level = PersistentDataStorage::Instance().CurrentLevel() + 1;
                r.victory = gameplay->GameStatus() == GS::Victory;
                r.frames = Engine::Time::FrameCount() - _startFrame;
                r.seconds = previousFrameEnd - _startSeconds;
                _results.push_back(r);
                if (onResult) onResult(r);
            }
            if (!_resultTapped)
                if (auto button = OpenResultButton()) {
                    // A negative value means no open menu was seen yet. With a pause of 0.5, a
                    // menu first seen at 12.0 is tapped on the first frame at 12.5 or later.
                    if (_menuOpenSince < 0) _menuOpenSince = _frameSeconds;
                    if (_frameSeconds - _menuOpenSince >= resultPause) {
                        Tap(input, *button);
                        _resultTapped = true;
                    }
                }
            break;
        }
    }
}

}  // namespace TheGame
