/*
 * Drives menus through opening and closing and compares the events they fire, their animator state
 * and the static list of open menus. Open and Close change the state and the list as soon as they
 * are accepted; the started and completed events follow after the start delay and the animation,
 * or inside the call when animations are off. The fixtures load the settings and the menu
 * animations before the world starts, and each menu built by MakeMenu writes its events to one
 * shared log. Tests step the world to let delays and animations pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/Register.h"
#include "framework/ui/MenuBase2.h"
#include "framework/ui/SelectThisOnEnable.h"

using namespace Engine;
using Varrow::UI::MenuBase2;
using States = MenuBase2::MenuStates;

namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string ReadContent(const std::string& relative) {
    std::ifstream in(Engine::Testing::ContentDir() + "/" + relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A started world with the settings store, the menu animations of the
// content folder, and menus made in code.
struct MenuWorld : ::testing::Test {
    Engine::Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    std::vector<std::string> log;

    void SetUp() override { Load(true); }
    void Load(bool animMenus) {
        // The setting switches animations for all menus of the world, which is how the two
        // fixtures differ. Both assets are in place before Start.
        world.LoadAssetJson(std::string(R"({"type": "ApplicationSettingsBase", "name": "Settings", "fields": {"_animMenus": )") +
                            (animMenus ? "true" : "false") + "}}");
        world.LoadAssetJson(ReadContent("assets/MenuAnimations.json"));
        world.Start();
    }

    MenuBase2& MakeMenu(const std::string& name) {
        auto& o = world.CreateObject(name);
        o.AddComponent<CanvasGroup>();
        auto& menu = o.AddComponent<MenuBase2>();
        // The animator was not added here: it comes with MenuBase2, and only needs the controller
        // loaded from the content folder.
        o.GetComponent<Animator>()->SetController(world.GetRuntime().Assets().Find<AnimatorController>("MenuController"));
        Record(menu, name);
        return menu;
    }
    void Record(MenuBase2& m, const std::string& name) {
        // Makes one listener per event. The name is captured by value because the listeners
        // outlive this call; the event names are string literals, so keeping their pointer is
        // enough.
        auto note = [this, name](const char* what) { return [this, name, what] { log.push_back(name + "." + what); }; };
        m.OnBeforeOpen.AddListener(note("BeforeOpen"));
        m.OnOpenStarted.AddListener(note("OpenStarted"));
        m.OnOpenCompleted.AddListener(note("OpenCompleted"));
        m.OnBeforeClose.AddListener(note("BeforeClose"));
        m.OnCloseStarted.AddListener(note("CloseStarted"));
        m.OnCloseCompleted.AddListener(note("CloseCompleted"));
    }
    static std::string State(MenuBase2& m) {
        return m.GetSceneObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name;
    }
    static std::vector<MenuBase2*> Opened() {
        std::vector<MenuBase2*> out;
        // The list keeps the order in which the menus were opened, which the comparisons rely on.
        for (const auto& m : *MenuBase2::OpenedMenus()) out.push_back(m.Get());
        return out;
    }
};

struct MenuWorldNoAnimations : MenuWorld {
    void SetUp() override { Load(false); }
};

TEST_F(MenuWorld, AnimatedOpenWithStartDelayFiresItsEventsInOrder) {
    MenuBase2& menu = MakeMenu("Menu");
    menu.OpenStartDelay = 0.5f;
    // Starts inactive, so that the check after Open shows that opening activates the object, even
    // before the delay has passed.
    menu.GetSceneObject().SetActive(false);
    std::string stateAtCompletion;
    // Reads the state from inside the event, to show that the animator has already reached its end
    // state when completion is announced.
    menu.OnOpenCompleted.AddListener([&] { stateAtCompletion = State(menu); });

    menu.Open();
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen"}));
    EXPECT_TRUE(menu.GetSceneObject().ActiveSelf());
    EXPECT_EQ(menu.CurrentState(), States::Opened);
    EXPECT_EQ(Opened(), (std::vector<MenuBase2*>{&menu}));

    world.StepSeconds(0.45);
    EXPECT_EQ(log.size(), 1u) << "still waiting for the start delay";
    // 0.45 + 0.1 = 0.55 s, just past the 0.5 s delay.
    world.StepSeconds(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen", "Menu.OpenStarted"}));
    EXPECT_EQ(State(menu), "Opening");

    world.StepSeconds(0.4);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen", "Menu.OpenStarted", "Menu.OpenCompleted"}));
    EXPECT_EQ(stateAtCompletion, "Opened");
    EXPECT_FLOAT_EQ(menu.GetSceneObject().GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(MenuWorld, ContentMenuOpensAndClosesByItsTriggersEvenWithGameTimeStopped) {
    MenuBase2& menu = MakeMenu("Menu");
    Animator& animator = *menu.GetSceneObject().GetComponent<Animator>();
    EXPECT_EQ(animator.UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator.KeepAnimatorStateOnDisable());
    // With game time stopped, the menu moves only because its animator runs on unscaled time.
    Time::SetTimeScale(0);

    menu.Open();
    world.Step();
    EXPECT_EQ(State(menu), "Opening");
    world.StepSeconds(0.35);
    EXPECT_EQ(State(menu), "Opened");
    EXPECT_EQ(log.back(), "Menu.OpenCompleted");

    menu.Close();
    EXPECT_EQ(menu.CurrentState(), States::Closed) << "the state changes when the close is accepted";
    EXPECT_TRUE(Opened().empty());
    // Close only sets the animator's trigger; it takes a frame for the animator to act on it.
    world.Step();
    EXPECT_EQ(State(menu), "Closing");
    EXPECT_TRUE(menu.GetSceneObject().ActiveSelf());
    world.StepSeconds(0.3);
    EXPECT_EQ(State(menu), "Closed");
    EXPECT_FALSE(menu.GetSceneObject().ActiveSelf()) << "WhenClosed Disable";
    EXPECT_FLOAT_EQ(menu.GetSceneObject().GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen", "Menu.OpenStarted", "Menu.OpenCompleted", "Menu.BeforeClose",
                                             "Menu.CloseStarted", "Menu.CloseCompleted"}));
    EXPECT_TRUE(world.Errors().empty());
    // The time scale is set through a static call, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(MenuWorld, CloseInTheFrameOfAnAnimatedOpenDropsTheOpening) {
    MenuBase2& menu = MakeMenu("Menu");
    menu.Open();
    // No frame has passed since Open, so the animator has not yet taken the open trigger. Left
    // set, it could open the menu again after the close.
    menu.Close();
    world.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen", "Menu.OpenStarted", "Menu.BeforeClose", "Menu.CloseStarted",
                                             "Menu.CloseCompleted"}));
    EXPECT_EQ(State(menu), "Closed") << "the unconsumed open trigger was cleared";
    EXPECT_FALSE(menu.GetSceneObject().ActiveSelf());

    log.clear();
    menu.Close();  // already closed
    menu.GetSceneObject().SetActive(true);
    menu.Open();
    menu.Open();  // already open (opening)
    // One pair of events for the whole sequence: neither the close of a closed menu nor the second
    // open fires any.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen", "Menu.OpenStarted"}));
}

TEST_F(MenuWorldNoAnimations, OpenAndCloseCompleteInsideTheCall) {
    MenuBase2& menu = MakeMenu("Menu");
    menu.OpenStartDelay = 2;
    menu.CloseStartDelay = 2;
    // Neither the 2 s delay nor the request for an animation counts when the setting is off: no
    // step is taken before the checks.
    menu.Open(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeOpen", "Menu.OpenStarted", "Menu.OpenCompleted"}));
    EXPECT_EQ(State(menu), "Opened");
    // A normalized time of 1 is the end of the state's clip, so the menu shows its final look
    // without having played it.
    EXPECT_FLOAT_EQ(menu.GetSceneObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_FLOAT_EQ(menu.GetSceneObject().GetComponent<CanvasGroup>()->alpha, 1) << "the last frame is applied";

    log.clear();
    menu.Switch();
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.BeforeClose", "Menu.CloseStarted", "Menu.CloseCompleted"}));
    EXPECT_FALSE(menu.GetSceneObject().ActiveSelf());
    EXPECT_EQ(State(menu), "Closed");
}

TEST_F(MenuWorldNoAnimations, CloseAllClosesEveryOpenMenuOldestFirst) {
    MenuBase2::CloseAll();  // nothing open: nothing happens
    MenuBase2& a = MakeMenu("A");
    MenuBase2& b = MakeMenu("B");
    MenuBase2& c = MakeMenu("C");
    // Opened in another order than created, so the expected C, A, B can only come from the order
    // of opening.
    c.Open();
    a.Open();
    b.Open();
    EXPECT_EQ(Opened(), (std::vector<MenuBase2*>{&c, &a, &b}));
    log.clear();
    // Each close takes its menu off the list of open ones, so the walk has to cope with a list
    // that shrinks under it. A skipped menu would be missing from the log.
    MenuBase2::CloseAll();
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"C.BeforeClose", "C.CloseStarted", "C.CloseCompleted", "A.BeforeClose",
                                             "A.CloseStarted", "A.CloseCompleted", "B.BeforeClose", "B.CloseStarted",
                                             "B.CloseCompleted"}));
    for (MenuBase2* m : {&a, &b, &c}) EXPECT_EQ(m->CurrentState(), States::Closed);
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(MenuWorld, DestroyingAnOpenMenuUnlistsIt) {
    MenuBase2& a = MakeMenu("A");
    MenuBase2& b = MakeMenu("B");
    a.Open();
    b.Open();
    Destroy(a.GetSceneObject());
    // Destruction is deferred, so a step has to pass before the list is checked.
    world.Step();
    EXPECT_EQ(Opened(), (std::vector<MenuBase2*>{&b}));
}

TEST_F(MenuWorld, SceneLoadForcesEachMenuIntoItsInitialStateWithoutEvents) {
    // Builds the JSON of one menu object. Its completed event would deactivate Probe, so Probe
    // still being active afterwards shows that no such event was fired.
    auto menu = [](const char* name, const char* initial, const char* whenClosed, bool active) {
        return std::string(R"({"name": ")") + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [{"type": "Animator", "fields": {"controller": {"asset": "MenuController"}}},
                  {"type": "MenuBase2", "fields": {"InitialState": ")" + initial + R"(", "WhenClosed": ")" + whenClosed + R"(",
                   "OnOpenCompleted": [{"target": "Probe", "type": "SceneObject", "call": "SetActive", "arg": false}]}}]})";
    };
    // Gone and Hidden are saved active but start closed, one to be destroyed and one to be
    // disabled. Shown is the reverse: saved inactive, under an inactive parent, and starting open.
    const std::string scene = R"({"name": "Menus", "objects": [{"name": "Probe"}, )" + menu("Gone", "Closed", "Destroy", true) +
                              ", " + menu("Hidden", "Closed", "Disable", true) + ", " +
                              R"({"name": "Holder", "active": false, "children": [)" + menu("Shown", "Opened", "Disable", false) +
                              "]}]}";
    Scene& s = world.LoadSceneJson(scene);
    SceneObject* gone = s.Find("Gone");
    SceneObject* hidden = s.Find("Hidden");
    SceneObject* shown = s.Find("Holder/Shown");
    ASSERT_TRUE(gone && hidden && shown);
    EXPECT_TRUE(gone->IsPendingDestroy());
    EXPECT_FALSE(hidden->ActiveSelf());
    // ActiveSelf is the object's own flag, so this holds although its parent stays inactive. It
    // also shows that menus in inactive branches are reached.
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(shown->GetComponent<MenuBase2>()->CurrentState(), States::Opened);
    EXPECT_EQ(Opened(), (std::vector<MenuBase2*>{shown->GetComponent<MenuBase2>()}));
    EXPECT_EQ(shown->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Opened");
    EXPECT_TRUE(s.Find("Probe")->ActiveSelf()) << "forced states fire no events";
    world.Step();
    // It was only marked for destruction during the load and is gone after the step.
    EXPECT_EQ(s.Find("Gone"), nullptr);

    // A menu made after the load keeps its constructed state.
    MenuBase2& late = MakeMenu("Late");
    EXPECT_EQ(late.CurrentState(), States::Closed);
    // Closed, yet active: the closed state was never forced on it, so WhenClosed was not applied.
    EXPECT_TRUE(late.GetSceneObject().ActiveSelf());
}

TEST_F(MenuWorldNoAnimations, AnUndefinedCloseActionFailsAfterTheCompletedEvent) {
    MenuBase2& menu = MakeMenu("Menu");
    menu.Open();
    // 7 is none of the defined actions. The menu opens normally first, as the value matters only
    // once a close has finished.
    menu.WhenClosed = static_cast<MenuBase2::CloseAction>(7);
    log.clear();
    menu.Close();
    EXPECT_EQ(log.back(), "Menu.CloseCompleted");
    // The error ends up in the world's log and does not reach the caller of Close.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("WhenClosed"), std::string::npos) << world.Errors()[0];
}

TEST_F(MenuWorld, SelectThisOnEnableFocusesItsControlAndMenusCanClearTheFocus) {
    MenuBase2& menu = MakeMenu("Menu");
    menu.DeselectAllSelectables();  // no event system: nothing happens
    auto& events = world.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& first = world.CreateObject("First", &menu.GetTransform());
    // Inactive while the component is added, so that the activation below is what enables it and
    // moves the focus.
    first.SetActive(false);
    first.AddComponent<Varrow::UI::SelectThisOnEnable>();
    first.SetActive(true);
    EXPECT_EQ(events.SelectedObject(), &first);
    menu.DeselectAllSelectables();
    EXPECT_EQ(events.SelectedObject(), nullptr);
}

TEST_F(MenuWorld, OpenOrCloseDropsTheOtherDirectionsWaitingRoutine) {
    using Log = std::vector<std::string>;
    {
        SCOPED_TRACE("a close during an opening's start delay");
        MenuBase2& menu = MakeMenu("A");
        menu.WhenClosed = MenuBase2::CloseAction::DoNothing;  // the object stays active
        menu.OpenStartDelay = 0.3f;
        menu.Open();
        // Without an animation this close finishes inside the call, while the opening is still
        // waiting.
        menu.Close(false);
        // Long enough for the dropped 0.3 s wait to run out: had it survived, an OpenStarted would
        // follow the close in the log.
        world.StepSeconds(1);
        EXPECT_EQ(log, (Log{"A.BeforeOpen", "A.BeforeClose", "A.CloseStarted", "A.CloseCompleted"}));
        EXPECT_EQ(State(menu), "Closed");
    }
    // The log is shared by the menus of all three blocks, so each block starts it afresh.
    log.clear();
    {
        SCOPED_TRACE("an open during a closing's start delay");
        MenuBase2& menu = MakeMenu("B");
        // Opened without animation, so that nothing of the opening is pending when the close
        // begins.
        menu.Open(false);
        menu.CloseStartDelay = 0.3f;
        menu.Close();
        // One frame gets the closing under way but stays within its 0.3 s delay.
        world.Step();
        menu.Open();
        world.StepSeconds(1);
        // The first close leaves only its BeforeClose: the reopening comes before CloseStarted is
        // due.
        EXPECT_EQ(log, (Log{"B.BeforeOpen", "B.OpenStarted", "B.OpenCompleted", "B.BeforeClose", "B.BeforeOpen",
                            "B.OpenStarted", "B.OpenCompleted"}));
        EXPECT_EQ(State(menu), "Opened");
        EXPECT_TRUE(menu.GetSceneObject().ActiveSelf()) << "the dropped closing never deactivates it";
        EXPECT_EQ(Opened(), (std::vector<MenuBase2*>{&menu}));
    }
    log.clear();
    {
        SCOPED_TRACE("an open while the closing animation plays");
        MenuBase2& menu = MakeMenu("C");
        menu.Open(false);
        menu.Close();
        world.Step(3);
        // An assertion, because the rest of the block means nothing unless the open interrupts a
        // running closing animation.
        ASSERT_EQ(State(menu), "Closing");
        menu.Open();
        world.StepSeconds(1);
        // Here the closing got as far as CloseStarted, but its CloseCompleted must not appear, or
        // the reopened menu would be deactivated.
        EXPECT_EQ(log, (Log{"C.BeforeOpen", "C.OpenStarted", "C.OpenCompleted", "C.BeforeClose", "C.CloseStarted",
                            "C.BeforeOpen", "C.OpenStarted", "C.OpenCompleted"}));
        EXPECT_EQ(State(menu), "Opened");
        EXPECT_TRUE(menu.GetSceneObject().ActiveSelf());
    }
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(MenuWorld, CloseAllUsesEachMenusOwnCloseAnimationSetting) {
    MenuBase2& still = MakeMenu("Still");
    // Animations are on for this world, so only the menu's own flag makes it close at once.
    still.NeedCloseAnimation = false;
    MenuBase2& animated = MakeMenu("Animated");
    still.Open(false);
    animated.Open(false);
    log.clear();
    MenuBase2::CloseAll();
    // Still finishes within the CloseAll call, before the next menu is begun; Animated only starts
    // there and needs further frames to complete.
    EXPECT_EQ(log, (std::vector<std::string>{"Still.BeforeClose", "Still.CloseStarted", "Still.CloseCompleted",
                                             "Animated.BeforeClose", "Animated.CloseStarted"}));
    EXPECT_FALSE(still.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(animated.GetSceneObject().ActiveSelf()) << "still animating";
    world.StepSeconds(1);
    EXPECT_EQ(log.back(), "Animated.CloseCompleted");
    EXPECT_FALSE(animated.GetSceneObject().ActiveSelf());
}

}  // namespace
