// Action maps: phases of button, float and vector actions; disabling a map
// while a control is held; the asset format and its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"

namespace {

using namespace Engine;

// Every phase of an action as "started 1", "performed 0.5,0", "canceled 0".
struct PhaseLog {
    // Entries since the last Take, in the order the callbacks fired. Tests compare the whole list,
    // so an extra or swapped phase fails too.
    std::vector<std::string> lines;
    void Watch(InputAction& a) {
        // Builds one callback per phase. The callback keeps the phase pointer, which is fine for
        // string literals, and the address of this log, so the log must not move while the action
        // can still fire.
        auto add = [this](const char* phase) {
            return [this, phase](const CallbackContext& c) {
                std::string v = c.action->ActionType() == InputActionType::Vector2
                                    ? fmt::format("{:g},{:g}", c.value.x, c.value.y)
                                    : fmt::format("{:g}", c.ReadValueAsFloat());
                lines.push_back(fmt::format("{} {} {}", phase, v, c.control));
            };
        };
        a.started.Add(add("started"));
        a.performed.Add(add("performed"));
        a.canceled.Add(add("canceled"));
    }
    // Moves the lines out and leaves the log empty, so a following check sees just what happened
    // after this one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A world with one action map whose actions are logged from the moment they are added. Tests
// enable the map themselves and then drive it with key and controller changes followed by Step.
struct ActionWorld : Testing::World {
    InputActionMap map{"Gameplay"};
    PhaseLog log;
    // The log subscribes here, ahead of callbacks a test adds later, so a phase is logged before
    // such a callback can react to it. Tests keep the returned reference while adding further
    // actions, so it has to stay valid as the map grows.
    InputAction& Add(const char* name, InputActionType type, std::vector<InputBinding> bindings) {
        InputAction& a = map.AddAction(name, type);
        for (auto& b : bindings) a.AddBinding(b);
        log.Watch(a);
        return a;
    }
};

using Lines = std::vector<std::string>;

TEST(InputAction, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    ActionWorld w;
    w.Add("Run", InputActionType::Button, {InputBinding::ForKey(KeyCode::Space), InputBinding::ForButton(ControllerButton::South)});
    w.map.Enable();
    w.Step();
    EXPECT_TRUE(w.log.Take().empty());
    w.PressKey(KeyCode::Space);
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 Space", "performed 1 Space"}));
    w.Step(3);
    EXPECT_TRUE(w.log.Take().empty()) << "holding fires nothing more";
    // A second control held while the first lets go: the action stays pressed.
    const int pad = w.ConnectController();
    // The pad button goes down before the same step in which the key is released. The action
    // therefore stays pressed throughout, with neither a second start nor a cancel, and the later
    // cancel names South, the last control to let go.
    w.SetControllerButton(pad, ControllerButton::South, true);
    w.ReleaseKey(KeyCode::Space);
    w.Step();
    EXPECT_TRUE(w.log.Take().empty());
    w.SetControllerButton(pad, ControllerButton::South, false);
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"canceled 0 South"}));
    // A tap between two frames gives all three phases in one frame.
    w.TapKey(KeyCode::Space);
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 Space", "performed 1 Space", "canceled 0 Space"}));
}

TEST(InputAction, ValueActionsPerformOnEveryChange) {
    ActionWorld w;
    // Both bindings feed one value, and the log names the control that currently drives it.
    w.Add("Steer", InputActionType::Float,
          {InputBinding::ForAxis(KeyCode::LeftArrow, KeyCode::RightArrow), InputBinding::ForStick(0, 0)});
    w.Add("Move", InputActionType::Vector2, {InputBinding::ForKeys(KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D)});
    w.map.Enable();
    w.PressKey(KeyCode::RightArrow);
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 RightArrow", "performed 1 RightArrow"}));
    // The stick deflects further to the left than the keys to the right: it drives.
    const int pad = w.ConnectController();
    w.ReleaseKey(KeyCode::RightArrow);
    w.SetControllerAxis(pad, ControllerAxis::LeftX, -0.6f);
    w.Step();
    // The value goes from 1 to -0.5 in one step without passing rest, so there is a performed but
    // no canceled. The number fits a dead zone of 0.2 that is rescaled: (0.6 - 0.2) / (1 - 0.2) =
    // 0.5.
    EXPECT_EQ(w.log.Take(), (Lines{"performed -0.5 LeftStick"}));
    w.Step();
    EXPECT_TRUE(w.log.Take().empty()) << "no change, no call";
    w.SetControllerAxis(pad, ControllerAxis::LeftX, 0.1f);  // inside the dead zone
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"canceled 0 LeftStick"}));
    // Four keys to a vector; a diagonal is normalised.
    w.PressKey(KeyCode::W);
    w.Step();
    w.PressKey(KeyCode::D);
    w.Step();
    w.ReleaseKey(KeyCode::W);
    w.ReleaseKey(KeyCode::D);
    w.Step();
    // Covers three frames at once. Adding D turns 0,1 into the diagonal 1,1, scaled to length 1 as
    // 0.707107 on both axes, and W stays the named control.
    EXPECT_EQ(w.log.Take(), (Lines{"started 0,1 W", "performed 0,1 W", "performed 0.707107,0.707107 W", "canceled 0,0 W"}));
    // A key pressed and released between two frames counts once per tap, with its value.
    for (int tap = 0; tap < 2; ++tap) {
        w.TapKey(KeyCode::A);
        w.TapKey(KeyCode::RightArrow);
        w.Step();
        // Steer's lines come first although A was tapped first: actions fire in the order they
        // were added to the map, not in the order of the key events. The second round shows that a
        // tap leaves nothing behind.
        EXPECT_EQ(w.log.Take(), (Lines{"started 1 RightArrow", "performed 1 RightArrow", "canceled 0 RightArrow",
                                       "started -1,0 A", "performed -1,0 A", "canceled 0,0 A"}));
    }
    // Left gives -1 and right gives +1 on the same axis, so the frame's value is 0 and the action
    // never leaves rest.
    w.TapKey(KeyCode::A);
    w.TapKey(KeyCode::D);
    w.Step();
    EXPECT_TRUE(w.log.Take().empty()) << "opposite keys tapped together cancel out";
}

TEST(InputAction, DisablingTheMapCancelsAndAHeldButtonNeedsANewPress) {
    ActionWorld w;
    InputAction& run = w.Add("Run", InputActionType::Button, {InputBinding::ForKey(KeyCode::Space)});
    InputAction& steer = w.Add("Steer", InputActionType::Float, {InputBinding::ForAxis(KeyCode::A, KeyCode::D)});
    w.map.Enable();
    w.PressKey(KeyCode::Space);
    w.PressKey(KeyCode::D);
    w.Step(3);  // then both rest held
    // Drops the phases of the first press, which are not what this test is about.
    w.log.Take();
    w.map.Disable();
    // Disable fires the cancels itself, with no step in between, so callers see them before the
    // call returns.
    EXPECT_EQ(w.log.Take(), (Lines{"canceled 0 Space", "canceled 0 D"}));
    EXPECT_EQ(run.Phase(), InputActionPhase::Disabled);
    w.Step(2);
    EXPECT_TRUE(w.log.Take().empty()) << "a disabled map fires nothing";
    // Enabled again while both are still held: the value is picked up, the button waits.
    w.map.Enable();
    w.Step();
    // A value action follows the current state of its controls, so the held D starts it again. A
    // button action needs a fresh press, so a key held across the re-enable does not trigger Run
    // by surprise.
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 D", "performed 1 D"}));
    EXPECT_FALSE(run.IsPressed());
    EXPECT_TRUE(steer.IsPressed());
    w.ReleaseKey(KeyCode::Space);
    w.Step();
    // Run did not start after the re-enable, so letting go of Space has nothing to cancel.
    EXPECT_TRUE(w.log.Take().empty());
    w.PressKey(KeyCode::Space);
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 Space", "performed 1 Space"}));
}

TEST(InputAction, BindingsAndActionsAddedWhileTheInputRestsAreReadNextFrame) {
    ActionWorld w;
    InputAction& steer = w.Add("Steer", InputActionType::Float, {InputBinding::ForAxis(KeyCode::A, KeyCode::D)});
    w.map.Enable();
    w.PressKey(KeyCode::RightArrow);
    w.Step(5);  // nothing reads the key; the input then rests
    EXPECT_TRUE(w.log.Take().empty());
    // The arrow key has been down for five frames and produces no new event. The added binding
    // itself has to make the system read the controls again, or the held key would go unnoticed.
    steer.AddBinding(InputBinding::ForAxis(KeyCode::LeftArrow, KeyCode::RightArrow));
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 RightArrow", "performed 1 RightArrow"}));
    w.Step(3);
    // The same for a whole action added to a map that is already enabled: it starts from the held
    // key without another Enable.
    w.Add("Move", InputActionType::Vector2, {InputBinding::ForKeys(KeyCode::UpArrow, KeyCode::DownArrow,
                                                                    KeyCode::LeftArrow, KeyCode::RightArrow)});
    w.Step();
    EXPECT_EQ(w.log.Take(), (Lines{"started 1,0 RightArrow", "performed 1,0 RightArrow"}));
    w.Step(3);
    EXPECT_TRUE(w.log.Take().empty());
    w.ReleaseKey(KeyCode::RightArrow);
    w.Step();
    // One release ends both actions, again in the order they were added.
    EXPECT_EQ(w.log.Take(), (Lines{"canceled 0 RightArrow", "canceled 0,0 RightArrow"}));
}

TEST(InputAction, CallbackThatDisablesItsMapStopsTheRest) {
    ActionWorld w;
    InputAction& pause = w.Add("Pause", InputActionType::Button, {InputBinding::ForKey(KeyCode::Escape)});
    w.Add("Run", InputActionType::Button, {InputBinding::ForKey(KeyCode::Space)});
    // Added after the log's own callback, so "performed 1 Escape" is written first, and the
    // Disable in here then adds the cancel.
    pause.performed.Add([&](const CallbackContext&) { w.map.Disable(); });
    w.map.Enable();
    w.PressKey(KeyCode::Escape);
    w.PressKey(KeyCode::Space);
    w.Step();
    // Run comes after Pause in the map and has its key down in the same frame, but it gets no
    // phase at all because the map is disabled before its turn.
    EXPECT_EQ(w.log.Take(), (Lines{"started 1 Escape", "performed 1 Escape", "canceled 0 Escape"}));
    EXPECT_FALSE(w.map.Enabled());
    EXPECT_EQ(InputSystem::Current().EnabledMapCount(), 0u);
}

// Holds the different kinds of binding the format knows. The refusal test below replaces pieces of
// this text literally, so changes in spacing or wording here have to be matched in its cases.
constexpr const char* kAsset = R"({"type": "InputActionAsset", "name": "Controls", "fields": {"maps": [
  {"name": "Gameplay", "id": "0b7e3c1a-6f25-4a8e-9c3d-5e1f2a7b8c90", "actions": [
    {"name": "Run", "id": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f", "type": "Button",
     "bindings": [{"key": "Space"}, {"controllerButton": "South"}, {"mouseButton": 1}]},
    {"name": "Steer", "id": "2d3e4f5a-6b7c-4d8e-9f0a-1b2c3d4e5f60", "type": "Float",
     "bindings": [{"composite": "1DAxis", "negative": "LeftArrow", "positive": "RightArrow"}, {"stick": "Left", "axis": "X"}]},
    {"name": "Point", "id": "3e4f5a6b-7c8d-4e9f-8a1b-2c3d4e5f6071", "type": "Vector2",
     "bindings": [{"pointer": "Position"}, {"trigger": "Right"}, {"stick": "Right"},
                  {"composite": "2DVector", "up": "W", "down": "S", "left": "A", "right": "D"}]}]}]}})";

TEST(InputActionAsset, ReadsMapsActionsAndBindings) {
    Testing::World world;
    auto& asset = dynamic_cast<InputActionAsset&>(world.LoadAssetJson(kAsset));
    ASSERT_EQ(asset.Maps().size(), 1u);
    // An action can be looked up as "map/action" or, as with "Point" below, by its bare name. A
    // map is found here by its id.
    InputAction* run = asset.FindAction("Gameplay/Run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Id(), "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f");
    EXPECT_EQ(run->Bindings().size(), 3u);
    EXPECT_EQ(asset.FindActionMap("0b7e3c1a-6f25-4a8e-9c3d-5e1f2a7b8c90"), asset.Maps()[0].get());
    EXPECT_EQ(asset.FindAction("Point")->ActionType(), InputActionType::Vector2);
    // A map written out reads back the same (template copies rely on it).
    WriteContext wc;
    // Write takes a non-const reference while Maps() returns a const one, hence the cast. The
    // result is compared with the source JSON, so a field that is lost or added in writing fails
    // the test.
    const Json written = Codec<std::vector<std::unique_ptr<InputActionMap>>>::Write(
        const_cast<std::vector<std::unique_ptr<InputActionMap>>&>(asset.Maps()), wc);
    EXPECT_EQ(written, Json::parse(kAsset)["fields"]["maps"]);
}

TEST(InputActionAsset, MalformedFilesAreRefusedWithTheirPointer) {
    struct Case {
        std::string from, to;  // text replaced in kAsset
        std::string pointer;
        std::string expected;  // part of the message
    };
    // With both "trigger" and "key" present, the key decides the kind of binding and the trigger
    // is the stray member, so the pointer names the trigger. A missing "down" is reported at the
    // place where it should have been.
    const std::vector<Case> cases{
        {R"({"key": "Space"})", R"({"key": "Spacebar"})", "/fields/maps/0/actions/0/bindings/0/key", "a key name"},
        {"2d3e4f5a-6b7c-4d8e-9f0a-1b2c3d4e5f60", "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f", "/fields/maps/0/actions/1/id",
         "/fields/maps/0/actions/0/id has it too"},
        {R"({"mouseButton": 1})", R"({"mouseButton": 7})", "/fields/maps/0/actions/0/bindings/2/mouseButton", "0, 1 or 2"},
        {R"({"trigger": "Right"})", R"({"trigger": "Right", "key": "A"})", "/fields/maps/0/actions/2/bindings/1/trigger",
         "no such member"},
        {R"({"stick": "Right"})", R"({"stick": "Middle"})", "/fields/maps/0/actions/2/bindings/2/stick", "\"Left\" or \"Right\""},
        {R"("down": "S", )", "", "/fields/maps/0/actions/2/bindings/3/down", "a key name for \"down\""},
        {R"({"pointer": "Position"})", R"({"button": 0})", "/fields/maps/0/actions/2/bindings/0", "a binding"},
        {R"("type": "Float")", R"("type": "Axis")", "/fields/maps/0/actions/1/type", "\"Button\", \"Float\" or \"Vector2\""},
        {"0b7e3c1a-6f25-4a8e-9c3d-5e1f2a7b8c90", "0B7E3C1A", "/fields/maps/0/id", "8-4-4-4-12"},
    };
    for (const Case& c : cases) {
        std::string text = kAsset;
        const auto at = text.find(c.from);
        // Without this check, a case whose text no longer occurs in kAsset would load the
        // unchanged asset. Only the first occurrence is replaced.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        Testing::World world;
        try {
            world.LoadAssetJson(text);
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Pointer(), c.pointer) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // The message has to stay on a single line.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        }
    }
}

}  // namespace
