/*
 * Checks the polled input queries, the copying of the raw input state and the tracking of the
 * device used last. Tests change the world's pending input and call Step, which turns those
 * changes into the held, down and up answers of one frame. Queries made after Step see the frame
 * just run, while PointerProbe asks from inside its update, as game code would. A press and a
 * release between two steps both belong to the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"

namespace {

using Engine::Input;

// Records what the pointer queries answered in each frame's update.
class PointerProbe : public Engine::Component {
public:
    // One entry per update, so a missing or additional frame shows up as well as a wrong answer.
    std::vector<std::string> frames;

protected:
    void OnUpdate() override {
        const Engine::Vector3 p = Input::MousePosition();
        // The position is cut to whole numbers, and the flags follow in the fixed order held,
        // down, up, which the expected strings have to keep.
        frames.push_back(std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                         (Input::GetMouseButton(0) ? " held" : "") + (Input::GetMouseButtonDown(0) ? " down" : "") +
                         (Input::GetMouseButtonUp(0) ? " up" : ""));
    }
};

TEST(Input, PointerPhasesHoldForTheirFrame) {
    Engine::Testing::World world;
    auto& probe = world.CreateObject("probe").AddComponent<PointerProbe>();
    world.SetPointer(10, 20, false);
    world.Step();
    world.SetPointer(11, 21, true);
    world.Step();
    world.SetPointer(12, 22, true);
    world.Step();
    world.SetPointer(13, 23, false);
    world.Step();
    // Steps once more without touching the pointer: the "up" is gone after its frame, while the
    // position remains.
    world.Step();
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"10,20", "11,21 held down", "12,22 held", "13,23 up", "13,23"}));
}

TEST(Input, PressAndReleaseInOneFrameReportBoth) {
    Engine::Testing::World world;
    auto& probe = world.CreateObject("probe").AddComponent<PointerProbe>();
    world.TapPointer(5, 6);
    world.Step(2);
    // The tap is over before the frame is read, so down and up are both reported without held, and
    // the second frame has neither.
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"5,6 down up", "5,6"}));

    // While held, a release and a new press before the next frame: up and down, still held.
    probe.frames.clear();
    world.SetPointer(5, 6, true);
    world.Step();
    // Writes the events directly, in the order up then down, and leaves the pointer marked as held
    // from before. This gives the case of a release and a new press that no single pointer call
    // expresses.
    world.Input().pointerEvents = {Engine::ButtonEvent::Up, Engine::ButtonEvent::Down};
    world.Step();
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"5,6 held down", "5,6 held down up"}));
}

TEST(Input, OnlyButtonZeroIsSampled) {
    Engine::Testing::World world;
    world.SetPointer(0, 0, true);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The pointer is down here, so a false answer shows that its state does not leak into button
    // 1.
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST(Input, KeysHoldPressAndRelease) {
    using Engine::KeyCode;
    Engine::Testing::World world;
    world.PressKey(KeyCode::Space);
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_TRUE(Input::AnyKeyDown());
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKeyDown());
    // A release of one key and a tap of another between two frames.
    world.ReleaseKey(KeyCode::Space);
    world.TapKey(KeyCode::A);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // The tap of A counts for this frame although nothing is held at its end, so AnyKeyDown is
    // true while AnyKey is false.
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::AnyKey());
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    // The primary mouse button counts as a key for any-key.
    world.SetPointer(1, 1, true);
    world.Step();
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
}

// A copy takes every field; the lists the source has empty end up empty
// (the copy skips the lists that are empty on both sides).
TEST(InputState, ACopyTakesEveryFieldAndEmptiesTheListsTheSourceHasEmpty) {
    using Engine::ButtonEvent;
    using Engine::InputState;
    using Engine::KeyCode;
    // A field the copy forgets is noticed only if its value here differs from what the target held
    // before. A field added to InputState needs such a value here and a line in expectSame.
    InputState full;
    full.pointerPosition = {3, 4};
    full.pointerHeld = true;
    full.pointerPresent = false;
    full.pointerSource = Engine::PointerSource::Touch;
    full.pointerEvents = {ButtonEvent::Down, ButtonEvent::Up};
    full.scrollDelta = {0, 2};
    full.PressKey(KeyCode::A);
    full.textInput = "a";
    const int pad = full.ConnectController("Pad");
    full.Controller(pad)->SetButton(Engine::ControllerButton::South, true);
    full.Controller(pad)->SetAxis(Engine::ControllerAxis::LeftX, 0.5f);

    auto expectSame = [](const InputState& a, const InputState& b) {
        EXPECT_EQ(a.pointerPosition, b.pointerPosition);
        EXPECT_EQ(a.pointerHeld, b.pointerHeld);
        EXPECT_EQ(a.pointerPresent, b.pointerPresent);
        EXPECT_EQ(a.pointerSource, b.pointerSource);
        EXPECT_EQ(a.pointerEvents, b.pointerEvents);
        EXPECT_EQ(a.scrollDelta, b.scrollDelta);
        EXPECT_EQ(a.keysHeld, b.keysHeld);
        // ASSERT leaves the lambda when the sizes differ, so the loop below cannot read past the
        // shorter list.
        ASSERT_EQ(a.keyEvents.size(), b.keyEvents.size());
        for (std::size_t i = 0; i < a.keyEvents.size(); ++i) {
            EXPECT_EQ(a.keyEvents[i].key, b.keyEvents[i].key);
            EXPECT_EQ(a.keyEvents[i].event, b.keyEvents[i].event);
        }
        EXPECT_EQ(a.textInput, b.textInput);
        ASSERT_EQ(a.controllers.size(), b.controllers.size());
        for (std::size_t i = 0; i < a.controllers.size(); ++i) {
            EXPECT_EQ(a.controllers[i].name, b.controllers[i].name);
            EXPECT_EQ(a.controllers[i].buttons, b.controllers[i].buttons);
            EXPECT_EQ(a.controllers[i].axes, b.controllers[i].axes);
        }
    };
    InputState copy;
    // Declared first and assigned afterwards, so it is the assignment into an existing object that
    // gets tested.
    copy = full;
    expectSame(copy, full);
    const InputState empty;
    // The target is full and the source is empty: skipping empty source lists without clearing the
    // target would leave old keys, events and controllers behind.
    copy = empty;
    expectSame(copy, empty);
    copy = full;  // and back, into the storage it kept
    expectSame(copy, full);
}

// The device used last, from what each frame's input holds: presses, the
// wheel and controllers name it; a frame with none of them keeps it.
TEST(InputSystem, LastUsedDeviceFollowsPressesTheWheelAndControllers) {
    using Engine::InputDevice;
    Engine::Testing::World world;
    std::vector<std::pair<InputDevice, InputDevice>> changes;
    // Subscribes to the current input system, so the world has to exist first. The pairs recorded
    // here show the changes themselves, which the queries below cannot.
    const Engine::Subscription listening = Engine::InputSystem::Current().OnLastUsedDeviceChange.Subscribe(
        [&](InputDevice from, InputDevice to) { changes.emplace_back(from, to); });
    world.Step();
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::None);
    world.TapKey(Engine::KeyCode::Space);
    world.Step();
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Keyboard);
    world.ScrollWheel(1);
    world.Step();
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Mouse);
    // The source decides how a pointer press is counted: the same tap that would mean a mouse is
    // now a touch.
    world.Input().pointerSource = Engine::PointerSource::Touch;
    world.TapPointer(5, 5);
    world.Step();
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Touchscreen);
    const int pad = world.ConnectController();
    world.Step();  // plugged in, nothing pushed
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Touchscreen);
    world.SetControllerAxis(pad, Engine::ControllerAxis::LeftX, 0.8f);
    world.Step();
    EXPECT_EQ(Input::LastUsedDevice(), InputDevice::Controller);
    world.Step(3);  // nothing new
    // Four changes for the whole run. Plugging the controller in and the idle frames add none, and
    // the first element of a pair is the device the previous pair ended with.
    EXPECT_EQ(changes, (std::vector<std::pair<InputDevice, InputDevice>>{
                           {InputDevice::None, InputDevice::Keyboard},
                           {InputDevice::Keyboard, InputDevice::Mouse},
                           {InputDevice::Mouse, InputDevice::Touchscreen},
                           {InputDevice::Touchscreen, InputDevice::Controller}}));
}

}  // namespace
