#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

namespace {

using Engine::Input;

// Records what the pointer queries answered in each frame's update.
class PointerProbe : public Engine::Component {
public:
    std::vector<std::string> frames;

protected:
    void OnUpdate() override {
        const Engine::Vector3 p = Input::MousePosition();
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
    world.Step();
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"10,20", "11,21 held down", "12,22 held", "13,23 up", "13,23"}));
}

TEST(Input, PressAndReleaseInOneFrameReportBoth) {
    Engine::Testing::World world;
    auto& probe = world.CreateObject("probe").AddComponent<PointerProbe>();
    world.TapPointer(5, 6);
    world.Step(2);
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"5,6 down up", "5,6"}));

    // While held, a release and a new press before the next frame: up and down, still held.
    probe.frames.clear();
    world.SetPointer(5, 6, true);
    world.Step();
    world.Input().pointerEvents = {Engine::ButtonEvent::Up, Engine::ButtonEvent::Down};
    world.Step();
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"5,6 held down", "5,6 held down up"}));
}

TEST(Input, OnlyButtonZeroIsSampled) {
    Engine::Testing::World world;
    world.SetPointer(0, 0, true);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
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

}  // namespace
