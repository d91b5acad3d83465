/*
 * Drives a GameplayManager through status changes, pauses, frames and a suspension, and compares
 * the order of its timer and event calls with the order expected. The fixture builds a fresh world
 * and manager for each of its tests and makes five events and five timers append text to one
 * shared list. Take() hands that list over and empties it, so a comparison covers just what
 * happened since the last Take(). The remaining tests load the manager from scene JSON: one
 * follows wired calls from a start-up component through a timer to a panel, the other expects
 * malformed fields to be refused with the path of the bad value.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/GameplayManager.h"
#include "game/Register.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::GameplayManager;
using GS = GameplayManager::GameplayStatus;
using TS = Varrow::SuperTimer::TimerStatus;
using Calls = std::vector<std::string>;

namespace {

// A manager whose events and timer starts and stops are all recorded.
struct ManagerTest : ::testing::Test {
    // Must stay above `manager`: members are initialised in declaration order, and the manager is
    // created inside this world. Steps of 0.25 s add up exactly in binary, so the tests can rely
    // on a time being equal to a duration.
    Testing::World world{{.step = 0.25, .registerTypes = RegisterAll}};
    GameplayManager& manager = world.CreateObject("Manager").AddComponent<GameplayManager>();
    Calls calls;

    void SetUp() override {
        // The text is captured by value because the listener runs long after this call has
        // returned, when the argument no longer exists.
        auto record = [this](Event<>& e, std::string text) { e.AddListener([this, text] { calls.push_back(text); }); };
        record(manager.OnPause, "OnPause");
        record(manager.OnUnpause, "OnUnpause");
        record(manager.OnStartPlaying, "OnStartPlaying");
        record(manager.OnDefeat, "OnDefeat");
        record(manager.OnVictory, "OnVictory");
        const std::pair<Varrow::SuperTimer*, const char*> timers[] = {{&manager.PauseTimer, "Pause"},
                                                                      {&manager.UnpauseTimer, "Unpause"},
                                                                      {&manager.StartPlayingTimer, "StartPlaying"},
                                                                      {&manager.DefeatTimer, "Defeat"},
                                                                      {&manager.VictoryTimer, "Victory"}};
        for (auto [timer, name] : timers) {
            // Both flags go on before any timer runs, so that starts and stops show up in the
            // list; OnComplete is recorded without such a flag.
            timer->NeedOnStart = timer->NeedOnStop = true;
            // With 0.25 s steps, four frames bring a timer to exactly 1 s, which is not yet
            // complete; the fifth takes it past.
            timer->Duration = 1;
            record(timer->OnStart, std::string(name) + ".Start");
            record(timer->OnStop, std::string(name) + ".Stop");
            record(timer->OnComplete, std::string(name) + ".Complete");
        }
        // Listeners see the new state.
        manager.OnStartPlaying.AddListener([this] { EXPECT_EQ(manager.GameStatus(), GS::Playing); });
        manager.OnPause.AddListener([this] { EXPECT_TRUE(manager.IsGameplayPaused()); });
    }
    // Leaves an empty list behind, so calling it without comparing is how a test drops the entries
    // of its own set-up.
    Calls Take() { return std::exchange(calls, {}); }
};

}  // namespace

TEST_F(ManagerTest, StatusChangesOperateTimersInOrderThenFireTheEvent) {
    EXPECT_EQ(GameplayManager::Instance(), &manager);
    EXPECT_EQ(manager.GameStatus(), GS::Waiting);
    struct Case {
        GS status;
        Calls expected;
    };
    // The steps build on each other. Timers are handled in the fixed order StartPlaying, Defeat,
    // Victory, whether a timer is started or stopped: going to Playing therefore gives
    // StartPlaying.Start before Victory.Stop. A timer that isn't running reports no stop, so the
    // first step has one timer entry. Waiting and the unnamed value 5 touch no timer, which is why
    // the Victory timer started in the fourth step is stopped only in the seventh.
    const Case steps[] = {
        {GS::Playing, {"StartPlaying.Start", "OnStartPlaying"}},
        {GS::Playing, {}},
        {GS::Defeat, {"StartPlaying.Stop", "Defeat.Start", "OnDefeat"}},
        {GS::Victory, {"Defeat.Stop", "Victory.Start", "OnVictory"}},
        {GS::Waiting, {}},
        {GS(5), {}},
        {GS::Playing, {"StartPlaying.Start", "Victory.Stop", "OnStartPlaying"}},
        {GS::Victory, {"StartPlaying.Stop", "Victory.Start", "OnVictory"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.status));
        manager.SetGameStatus(s.status);
        // Holds for 5 as well: a value outside the enum's names is stored as given, though nothing
        // runs or fires for it.
        EXPECT_EQ(manager.GameStatus(), s.status);
        EXPECT_EQ(Take(), s.expected);
    }
}

TEST_F(ManagerTest, TimersAdvanceInTheirOwnOrderEachFrame) {
    // Started in reverse, all due in the same frame: they complete in update order.
    for (Varrow::SuperTimer* t : {&manager.VictoryTimer, &manager.DefeatTimer, &manager.StartPlayingTimer,
                                  &manager.UnpauseTimer, &manager.PauseTimer})
        t->Start();
    // Drops the five Start entries, which came in reverse order.
    Take();
    // 4 x 0.25 s = 1.0 s equals the duration, and a timer completes only once it is past it.
    world.Step(4);
    EXPECT_EQ(Take(), Calls{});
    world.Step();
    EXPECT_EQ(Take(), (Calls{"Pause.Complete", "Unpause.Complete", "StartPlaying.Complete", "Defeat.Complete",
                             "Victory.Complete"}));
}

TEST_F(ManagerTest, WaitingStopsNothingAndTimersRunWhilePaused) {
    manager.SetGameStatus(GS::Victory);
    manager.SetGameStatus(GS::Waiting);
    manager.SetIsGameplayPaused(true);
    // Drops the start and event entries, so that just the completions are compared.
    Take();
    world.Step(5);  // 1.25 s
    // The Victory timer was started first, yet Pause comes first: both are past 1 s in the same
    // frame, and the update order decides.
    EXPECT_EQ(Take(), (Calls{"Pause.Complete", "Victory.Complete"}));
    EXPECT_EQ(manager.VictoryTimer.Status(), TS::Comlete);
}

TEST_F(ManagerTest, PauseChangesOperateTheirTimersThenFireTheEvent) {
    manager.SetIsGameplayPaused(true);
    EXPECT_EQ(Take(), (Calls{"Pause.Start", "OnPause"}));
    // Setting the value it already has is no change: no timer is operated and no event fires.
    manager.SetIsGameplayPaused(true);
    EXPECT_EQ(Take(), Calls{});
    manager.SetIsGameplayPaused(false);
    // The Unpause timer wasn't running at the first pause, so no Unpause.Stop was recorded there;
    // here the Pause timer is still running and does report its stop.
    EXPECT_EQ(Take(), (Calls{"Pause.Stop", "Unpause.Start", "OnUnpause"}));
    manager.SwitchGameplayPause();
    manager.SwitchGameplayPause();
    // The Pause timer is handled before the Unpause timer in both directions, so pausing starts
    // one before it stops the other.
    EXPECT_EQ(Take(), (Calls{"Pause.Start", "Unpause.Stop", "OnPause", "Pause.Stop", "Unpause.Start", "OnUnpause"}));
    EXPECT_FALSE(manager.IsGameplayPaused());
    EXPECT_EQ(manager.GameStatus(), GS::Waiting) << "status and pause are independent";
}

TEST_F(ManagerTest, SuspendPausesTheGameAndResumeLeavesItPaused) {
    world.Step();
    world.Suspend();
    EXPECT_TRUE(manager.IsGameplayPaused());
    // A suspension goes the same way as SetIsGameplayPaused(true): the timer starts, then the
    // event fires.
    EXPECT_EQ(Take(), (Calls{"Pause.Start", "OnPause"}));
    world.Resume();
    world.Step();
    EXPECT_TRUE(manager.IsGameplayPaused());
    EXPECT_EQ(Take(), Calls{});
    world.Suspend();  // already paused: nothing more
    EXPECT_EQ(Take(), Calls{});
    EXPECT_TRUE(world.Errors().empty());
}

namespace {

// Fires its event in its first frame, as a scene's start-up wiring would.
class Kickoff : public Component {
public:
    Event<> OnGo;
    template <class B>
    static void Describe(B& t) {
        // The name given here is the key the scene JSON uses to wire the event.
        t.Field("OnGo", &Kickoff::OnGo);
    }

protected:
    void OnStart() override { OnGo.Invoke(); }
};

class ResultPanel : public Component {
public:
    // Not listed in Describe, so it is plain test state and not a field for content.
    std::vector<std::string> shown;
    // std::to_string prints six decimals, hence "go at 0.250000" in the expected text.
    void Show(std::string title) { shown.push_back(title + " at " + std::to_string(Time::Seconds())); }
    template <class B>
    static void Describe(B& t) {
        // Makes the method callable from wired events, where "call" gives this name.
        t.Method("Show", &ResultPanel::Show);
    }
};

// Playing runs through three objects: Kickoff's event sets the manager's status, which starts
// StartPlayingTimer, whose own events call the panel with "go" and "ready". Targets are paths and
// may name an object listed later, as Hud/Panel is. "GameStatus" is called with the enum value's
// name as its argument. The pause flag is saved as true to show that loading a state is not a
// change of state.
const char* kLevelScene = R"({"name": "Level", "objects": [
  {"name": "Manager", "components": [{"type": "GameplayManager", "fields": {
     "_isGameplayPaused": true,
     "StartPlayingTimer": {"Duration": 0.5, "NeedOnStart": true,
        "OnStart": [{"target": "Hud/Panel", "type": "ResultPanel", "call": "Show", "arg": "go"}],
        "OnComplete": [{"target": "Hud/Panel", "type": "ResultPanel", "call": "Show", "arg": "ready"}]},
     "VictoryTimer": {"Duration": 2}}}]},
  {"name": "Starter", "components": [{"type": "Kickoff", "fields": {
     "OnGo": [{"target": "Manager", "type": "GameplayManager", "call": "GameStatus", "arg": "Playing"}]}}]},
  {"name": "Hud", "children": [{"name": "Panel", "components": [{"type": "ResultPanel"}]}]}
]})";

}  // namespace

TEST(GameplayManagerContent, TimerStartedByPlayingDrivesWiredComponent) {
    // The two component types of this test are registered on top of the game's, since the scene
    // names them by type.
    Testing::World world({.step = 0.25, .registerTypes = [](Registry& r) {
                              RegisterAll(r);
                              r.Type<Kickoff>();
                              r.Type<ResultPanel>();
                          }});
    Scene& scene = world.LoadSceneJson(kLevelScene);
    auto* manager = GameplayManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->GetSceneObject(), scene.Find("Manager"));
    // The saved state is the state at load: no timer ran and nothing fired for it.
    EXPECT_TRUE(manager->IsGameplayPaused());
    EXPECT_EQ(manager->PauseTimer.Status(), TS::Inactive);
    EXPECT_FLOAT_EQ(manager->VictoryTimer.Duration, 2);

    auto& panel = *scene.Find("Hud/Panel")->GetComponent<ResultPanel>();
    world.Step();  // 0.25 s: Kickoff sets Playing
    EXPECT_EQ(manager->GameStatus(), GS::Playing);
    EXPECT_EQ(manager->StartPlayingTimer.Status(), TS::Active);
    // The frame that starts the timer adds nothing to it, and it advances although the manager was
    // loaded paused.
    world.Step(3);  // 1.0 s: 0.5 s after the start is not yet past the duration; 0.75 s after it is
    EXPECT_EQ(panel.shown, (std::vector<std::string>{"go at 0.250000", "ready at 1.000000"}));
    EXPECT_EQ(manager->StartPlayingTimer.Status(), TS::Comlete);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(GameplayManagerContent, RefusesMalformedManagerFields) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each message begins with the path inside the component, down to the list index where there
    // is one. The cases cover an unknown field, a value of the wrong type, an unknown enum name,
    // and an unknown enum name as the argument of a wired call.
    const Case cases[] = {
        {R"("StartPlayingTimer": {"Duraton": 1})",
         "/fields/StartPlayingTimer/Duraton: expected a field of SuperTimer (it has no field 'Duraton')"},
        {R"("VictoryTimer": {"SubTimers": [{"Repeatable": 1}]})",
         "/fields/VictoryTimer/SubTimers/0/Repeatable: expected true or false"},
        {R"("_gameStatus": "Lost")", "/fields/_gameStatus: expected one of Waiting, Playing, Defeat, Victory or a number"},
        {R"("OnPause": [{"target": "Manager", "type": "GameplayManager", "call": "GameStatus", "arg": "Paused"}])",
         "/fields/OnPause/0/arg: expected one of Waiting, Playing, Defeat, Victory or a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        Testing::World world({.registerTypes = RegisterAll});
        // The manager is the first component of the first object, which gives the fixed prefix
        // /objects/0/components/0 of the messages.
        const std::string json = std::string(R"({"name": "Bad", "objects": [{"name": "Manager", "components": [)") +
                                 R"({"type": "GameplayManager", "fields": {)" + c.fields + "}}]}]}";
        // Caught by hand so that the whole message can be compared; the failure line is reached
        // only if the load didn't throw.
        try {
            world.LoadSceneJson(json);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("<test scene>: /objects/0/components/0") + c.message);
        }
        // A refused scene leaves nothing behind: no loaded scene and no registered manager.
        EXPECT_TRUE(world.GetRuntime().LoadedScenes().empty());
        EXPECT_EQ(GameplayManager::Instance(), nullptr);
    }
}
