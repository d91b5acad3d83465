// Input handler groups and the device-level handlers: the activation stack,
// device filtering against the settings' input type, the per-frame events,
// and the controller watcher.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Register.h"
#include "framework/inputs/ControllerWatcher.h"
#include "framework/inputs/InputAxisHandler.h"
#include "framework/inputs/InputHandlersGroup.h"
#include "framework/inputs/InputKeyHandlers.h"

namespace {

using namespace Engine;
using namespace Varrow::Inputs;
using Varrow::ApplicationSettingsBase;
using Varrow::InputType;

// Common world for the tests, with the framework's types registered and one log that the listeners
// write to. The activation stack is static, not part of the world, so it is cleared on both sides
// of a test; otherwise groups of a world already destroyed could stay on it.
struct GroupWorld : ::testing::Test {
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    std::vector<std::string> log;

    void SetUp() override {
        InputHandlersGroup::ClearActivationStack();
        // The tests reach the settings through ApplicationSettingsBase::Instance(), so this asset
        // has to exist before a test body runs.
        world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "Settings"})");
        // The dead zone of 0 lets small stick values such as -0.25 reach the axis handler
        // unchanged.
        world.LoadAssetJson(R"({"type": "InputSettings", "name": "InputSettings", "fields": {"Axes": [
            {"Name": "Horizontal", "ControllerAxis": "LeftX", "DeadZone": 0}]}})");
    }
    void TearDown() override { InputHandlersGroup::ClearActivationStack(); }

    InputHandlersGroup& Group(const std::string& name, bool reactivatePrevious = false) {
        auto& g = world.CreateObject(name).AddComponent<InputHandlersGroup>();
        g.ReactivatePrevious = reactivatePrevious;
        return g;
    }
    // A key handler under the group's object that logs "<name> down/hold/up".
    InputKeyHandler& Key(InputHandlersGroup& group, const std::string& name, KeyCode key) {
        // The handler sits on a child of the group's object, which is how it comes to belong to
        // that group.
        auto& h = world.CreateObject(name, &group.GetSceneObject().GetTransform()).AddComponent<InputKeyHandler>();
        h.Key = key;
        // The listeners hold their own copy of name, because they run in later frames when the
        // caller's argument is gone.
        h.OnKeyDown.AddListener([this, name] { log.push_back(name + " down"); });
        h.WhileKeyHold.AddListener([this, name] { log.push_back(name + " hold"); });
        h.OnKeyUp.AddListener([this, name] { log.push_back(name + " up"); });
        return h;
    }
    // Returns the log and leaves it empty, so a check sees just the lines written since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(GroupWorld, ActivationStackPushPopAndHandBack) {
    auto& a = Group("A");
    auto& b = Group("B", true);
    // Both handlers listen to the same key, so the log shows which group is live.
    auto& ha = Key(a, "a", KeyCode::Space);
    auto& hb = Key(b, "b", KeyCode::Space);
    world.Step();  // handlers find their groups before their first frame, which disables them
    EXPECT_FALSE(ha.Enabled());
    EXPECT_FALSE(hb.Enabled());

    // The stack goes from {A} to {A, B}. Activating B disables A's handler although A stays on the
    // stack.
    a.ActivateGroup();
    b.ActivateGroup();
    b.ActivateGroup();  // already active: not pushed again
    EXPECT_EQ(InputHandlersGroup::ActiveGroup(), &b);
    ASSERT_EQ(InputHandlersGroup::ActivationStack().size(), 2u);
    EXPECT_FALSE(ha.Enabled());
    EXPECT_TRUE(hb.Enabled());
    world.PressKey(KeyCode::Space);
    // The frame in which a key goes down fires both the down and the hold event.
    world.Step();
    EXPECT_EQ(Take(), (Lines{"b down", "b hold"}));

    a.DeactivateGroup();  // not the active group: nothing changes
    EXPECT_EQ(InputHandlersGroup::ActiveGroup(), &b);
    EXPECT_EQ(InputHandlersGroup::ActivationStack().size(), 2u);

    b.DeactivateGroup();  // hands back to A, which stays on the stack
    EXPECT_EQ(InputHandlersGroup::ActiveGroup(), &a);
    EXPECT_EQ(InputHandlersGroup::ActivationStack().size(), 1u);
    EXPECT_TRUE(ha.Enabled());
    EXPECT_FALSE(hb.Enabled());
    // Space has been held since the press above, so A's handler, enabled in the middle of it,
    // reports a hold without a down.
    world.Step();
    EXPECT_EQ(Take(), (Lines{"a hold"}));

    // Without ReactivatePrevious no group is active and nothing runs.
    b.ReactivatePrevious = false;
    // A is still on the stack below B here, so the null active group comes from the cleared flag
    // and not from an empty stack.
    b.ActivateGroup();
    b.DeactivateGroup();
    EXPECT_EQ(InputHandlersGroup::ActiveGroup(), nullptr);
    EXPECT_FALSE(ha.Enabled());
    world.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(GroupWorld, DisabledGroupIsPushedButEnablesNothing) {
    auto& a = Group("A");
    auto& h = Key(a, "a", KeyCode::Space);
    world.Step();
    // Disabled before activation: the group still becomes the active one, but its handler must
    // stay off.
    a.SetEnabled(false);
    a.ActivateGroup();
    EXPECT_EQ(InputHandlersGroup::ActiveGroup(), &a);
    EXPECT_FALSE(h.Enabled());
}

TEST_F(GroupWorld, HandlerRunsOnlyForTheSelectedDevice) {
    auto& g = Group("G");
    auto& h = Key(g, "pad", KeyCode::Space);
    h.InputDevice = InputType::Controller;
    // No ActivateGroup call is needed. The group activates itself early enough in its first frame
    // for the handler to see the key in that same step.
    g.ActivateOnStart = true;
    world.PressKey(KeyCode::Space);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"pad down", "pad hold"})) << "the settings' Undefined type selects every device";
    auto& settings = ApplicationSettingsBase::Instance();
    settings.SetCurrentInputType(InputType::MouseAndKeyboard);
    world.Step();
    EXPECT_TRUE(Take().empty());
    // The key stays pressed throughout, so selecting the matching device again resumes with a hold
    // and no second down.
    settings.SetCurrentInputType(InputType::Controller);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"pad hold"}));
    // Two frames are checked together: the Touchscreen frame adds nothing and the Undefined frame
    // adds the single hold.
    settings.SetCurrentInputType(InputType::Touchscreen);
    world.Step();
    settings.SetCurrentInputType(InputType::Undefined);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"pad hold"}));
}

TEST_F(GroupWorld, KeyHandlerFiresDownHoldAndUpInOrder) {
    auto& g = Group("G");
    g.ActivateOnStart = true;
    Key(g, "k", KeyCode::Return);
    // Lets the group start and enable its handler before any key event arrives.
    world.Step();
    // The press and the release fall into one frame, so down and up both fire but there is no
    // hold.
    world.TapKey(KeyCode::Return);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"k down", "k up"}));
    // Spread over two frames, the first gives down and hold, and the release frame gives up
    // without another hold.
    world.PressKey(KeyCode::Return);
    world.Step();
    world.ReleaseKey(KeyCode::Return);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"k down", "k hold", "k up"}));
}

// The handler here has no group above it and still runs. Start and Stop mark leaving and reaching
// zero, not a change of sign.
TEST_F(GroupWorld, AxisJumpAcrossZeroFiresNoStopNorStart) {
    auto& axis = world.CreateObject("axis").AddComponent<InputAxisHandler>();
    axis.AxisName = "Horizontal";
    auto note = [this](const char* what) {
        // Each listener logs its event name with the previous and the current axis value. The {:g}
        // format drops trailing zeros, so 0.5 is logged as "0.5" and zero as "0".
        return [this, what](float last, float now) { log.push_back(fmt::format("{} {:g} {:g}", what, last, now)); };
    };
    axis.Value.AddListener(note("Value"));
    axis.OnValueChange.AddListener(note("Change"));
    axis.OnAxisStart.AddListener(note("Start"));
    axis.OnAxisStop.AddListener(note("Stop"));
    axis.WhileAxisPositiveHold.AddListener(note("Positive"));
    axis.WhileAxisNegativeHold.AddListener(note("Negative"));
    const int pad = world.ConnectController();
    world.SetControllerAxis(pad, ControllerAxis::LeftX, 0.5f);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"Value 0 0.5", "Change 0 0.5", "Start 0 0.5", "Positive 0 0.5"}));
    // From 0.5 to -0.25 the value is non-zero in both frames, so neither Stop nor Start fires; the
    // hold event just switches from Positive to Negative.
    world.SetControllerAxis(pad, ControllerAxis::LeftX, -0.25f);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"Value 0.5 -0.25", "Change 0.5 -0.25", "Negative 0.5 -0.25"}));
    world.SetControllerAxis(pad, ControllerAxis::LeftX, 0);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"Value -0.25 0", "Change -0.25 0", "Stop -0.25 0"}));
    // With the stick at rest Value still fires every frame, while Change needs a difference.
    world.Step();
    EXPECT_EQ(Take(), (Lines{"Value 0 0"}));
}

TEST_F(GroupWorld, MobileHandlerRaisesNotImplementedEachFrame) {
    world.CreateObject("m").AddComponent<InputMobileHandler>();
    // Two frames must give two errors: the message is raised per frame and not just once.
    world.Step(2);
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[0].find("InputMobileHandler is not implemented"), std::string::npos) << world.Errors()[0];
}

TEST_F(GroupWorld, ControllerWatcherFollowsTheNameList) {
    auto& settings = ApplicationSettingsBase::Instance();
    struct Case {
        InputType before;
        std::vector<std::string> names;
        InputType after;
    };
    // An empty name does not count as a controller: {"", "Pad"} selects Controller, but {""} alone
    // drops Controller to the fallback. With no names at all, MouseAndKeyboard is left as it is.
    const std::vector<Case> cases{
        {InputType::MouseAndKeyboard, {}, InputType::MouseAndKeyboard},
        {InputType::MouseAndKeyboard, {"", "Pad"}, InputType::Controller},
        {InputType::Controller, {""}, InputType::Touchscreen},  // the watcher's FallbackType
        {InputType::Controller, {"Pad"}, InputType::Controller},
    };
    for (const Case& c : cases) {
        world.Input().controllers.clear();
        for (const auto& n : c.names) world.Input().controllers.push_back(ControllerState{n});
        world.Step();
        // Set after the step and before the watcher is added, so the new watcher starts from
        // exactly this type.
        settings.SetCurrentInputType(c.before);
        auto& watcher = world.CreateObject("watcher").AddComponent<ControllerWatcher>();
        watcher.FallbackType = InputType::Touchscreen;
        world.Step();
        EXPECT_EQ(settings.CurrentInputType(), c.after) << c.names.size();
        // Removed at once, so that this watcher cannot react to the next case's name list and
        // change the type.
        DestroyImmediate(watcher.GetSceneObject());
    }
}

}  // namespace
