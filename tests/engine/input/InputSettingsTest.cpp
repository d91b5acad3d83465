// Named buttons and axes from the InputSettings asset: keys and controller
// buttons per name, axis gravity, sensitivity, snap and dead zone.

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

namespace {

using Engine::ControllerAxis;
using Engine::ControllerButton;
using Engine::Input;
using Engine::KeyCode;

// Horizontal and Snappy have the same rates and differ in Snap, which makes their curves
// comparable. Inverted leaves its rates out, so it runs on the defaults.
constexpr const char* kSettings = R"({"type": "InputSettings", "name": "InputSettings", "fields": {
  "Buttons": [{"Name": "Submit", "Keys": ["Return"], "ControllerButtons": ["South"]}],
  "Axes": [
    {"Name": "Horizontal", "PositiveKeys": ["RightArrow"], "NegativeKeys": ["LeftArrow"], "ControllerAxis": "LeftX",
     "DeadZone": 0.2, "Gravity": 2, "Sensitivity": 4, "Snap": false},
    {"Name": "Snappy", "PositiveKeys": ["D"], "NegativeKeys": ["A"], "Gravity": 2, "Sensitivity": 4, "Snap": true},
    {"Name": "Inverted", "PositiveKeys": ["W"], "Invert": true}]}})";

struct InputSettingsWorld : Engine::Testing::World {
    // Frames last 0.1 s, so a rate of 4 per second moves an axis by 0.4 a frame. The settings are
    // loaded before a test takes its first step.
    InputSettingsWorld() : World({.step = 0.1}) { LoadAssetJson(kSettings); }
};

TEST(InputSettings, NamedButtonReadsItsKeysAndControllerButtons) {
    InputSettingsWorld world;
    world.TapKey(KeyCode::Return);
    world.Step();
    // The key went down and up before this frame, so both edges are reported although the button
    // is not held at the end of it.
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_FALSE(Input::GetButton("Submit"));
    const int pad = world.ConnectController();
    world.SetControllerButton(pad, ControllerButton::South, true);
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    world.Step();
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    world.SetControllerButton(pad, ControllerButton::South, false);
    world.Step();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
}

// Settings loaded after frames ran without any are used from the next frame;
// a removed one gives way to the next loaded.
TEST(InputSettings, LoadedLateOrReplacedTheyAreUsedFromTheNextFrame) {
    Engine::Testing::World world({.step = 0.1});
    // Pressed before there are settings and held from then on, so the axes below have to read the
    // key's state and cannot rely on a new press.
    world.PressKey(KeyCode::RightArrow);
    world.Step(2);
    Engine::Object& first = world.LoadAssetJson(kSettings);
    world.Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    world.LoadAssetJson(R"({"type": "InputSettings", "name": "Other", "fields": {
      "Axes": [{"Name": "Across", "PositiveKeys": ["RightArrow"]}]}})");
    // The second asset is already loaded at this point. Removing the first is what makes its axis
    // "Across" readable, and the missing errors show that the name was found.
    Engine::DestroyImmediate(&first);
    world.Step();
    EXPECT_EQ(Input::GetAxisRaw("Across"), 1.0f);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(InputSettings, UnknownNamesReadZeroAndLogOnce) {
    InputSettingsWorld world;
    world.Step();
    EXPECT_FALSE(Input::GetButton("Jump"));
    // Asks for the same missing name through a second function. The error list below still has one
    // entry for 'Jump', so a query repeated in each frame does not flood the log.
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{
                                  "no input button named 'Jump': add it to the InputSettings asset",
                                  "no input axis named 'Nope': add it to the InputSettings asset"}));
}

TEST(InputSettings, AxisRisesBySensitivityAndFallsByGravity) {
    InputSettingsWorld world;
    struct Case {
        KeyCode press;
        const char* axis;
        std::vector<float> values;  // after each of the frames below
    };
    // Frames of 0.1 s: three held (sensitivity 4: 0.4, 0.8, 1), then the
    // opposite key for one (no snap: 1 - 0.4; snap: 0 then -0.4), then none
    // (gravity 2: 0.2 a frame towards 0).
    const std::vector<Case> cases{
        {KeyCode::RightArrow, "Horizontal", {0.4f, 0.8f, 1.0f, 0.6f, 0.4f, 0.2f, 0.0f}},
        {KeyCode::D, "Snappy", {0.4f, 0.8f, 1.0f, -0.4f, -0.2f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const KeyCode opposite = c.press == KeyCode::D ? KeyCode::A : KeyCode::LeftArrow;
        std::vector<float> got;
        for (int i = 0; i < 7; ++i) {
            if (i == 0) world.PressKey(c.press);
            // Both keys change before the same step, so the axis is driven the other way at once.
            // Without snap it moves from 1 to 0.6, with snap it drops to 0 first and ends at -0.4.
            if (i == 3) {
                world.ReleaseKey(c.press);
                world.PressKey(opposite);
            }
            if (i == 4) world.ReleaseKey(opposite);
            world.Step();
            got.push_back(Input::GetAxis(c.axis));
        }
        ASSERT_EQ(got.size(), c.values.size());
        // Compared with a tolerance, since repeated float steps of 0.4 and 0.2 need not land
        // exactly on the listed values.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.values[i], 1e-4f) << c.axis << " frame " << i;
    }
    world.PressKey(KeyCode::W);
    world.Step();
    // One frame of 0.1 s gives 0.3, which is a default sensitivity of 3, and Invert turns the
    // sign. The raw value skips the ramp but is inverted as well.
    EXPECT_NEAR(Input::GetAxis("Inverted"), -0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Inverted"), -1.0f);
}

TEST(InputSettings, ControllerAxisHasADeadZoneAndOverridesKeys) {
    InputSettingsWorld world;
    const int pad = world.ConnectController();
    world.SetControllerAxis(pad, ControllerAxis::LeftX, 0.15f);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Rescaled: the dead zone's edge reads 0, full deflection 1.
    world.SetControllerAxis(pad, ControllerAxis::LeftX, -0.6f);
    // The right key pulls the other way but is ignored while the stick is outside its dead zone.
    // The result is -(0.6 - 0.2) / (1 - 0.2) = -0.5, reached in one frame without the ramp a key
    // would have, and the raw value is a full -1.
    world.PressKey(KeyCode::RightArrow);
    world.Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    world.SetControllerAxis(pad, ControllerAxis::LeftX, 1.0f);
    world.Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
}

TEST(InputSettings, UnknownKeyNameIsRefusedWithItsPointer) {
    Engine::Testing::World world;
    try {
        world.LoadAssetJson(R"({"type": "InputSettings", "name": "S", "fields": {
            "Buttons": [{"Name": "Fire", "Keys": ["Spacebar"]}]}})");
        FAIL() << "accepted";
    } catch (const Engine::ContentError& e) {
        // The pointer leads to the single bad entry: the first key of the first button.
        EXPECT_EQ(e.Pointer(), "/fields/Buttons/0/Keys/0");
        EXPECT_NE(std::string(e.what()).find("a key name"), std::string::npos) << e.what();
    }
}

TEST(Input, ControllerSlotsKeepTheirPlaceWhenUnplugged) {
    Engine::Testing::World world;
    const int a = world.ConnectController("Pad A");
    const int b = world.ConnectController("Pad B");
    world.Step();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));
    world.DisconnectController(a);
    world.Step();
    // The empty name holds the place of the unplugged pad, so the index of Pad B stays valid. The
    // next pad to connect takes the free slot and gets the old index back.
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Pad B"}));
    EXPECT_EQ(world.ConnectController("Pad C"), a);
    EXPECT_NE(a, b);
}

}  // namespace

namespace {

// Every key, button and axis has its own name, and the name reads back to it.
TEST(KeyCode, NamesAreUniqueAndReadBack) {
    std::set<std::string_view> names;
    for (int k = 0; k < Engine::KeyCodeCount; ++k) {
        const auto key = Engine::KeyCode(k);
        EXPECT_EQ(Engine::KeyFromName(Engine::KeyName(key)), key) << Engine::KeyName(key);
        // insert reports false for a name that is already in the set, which is how a duplicate
        // shows.
        EXPECT_TRUE(names.insert(Engine::KeyName(key)).second) << Engine::KeyName(key);
    }
    // Names shifted among the keys would still be unique and read back, so one key is tied to its
    // real name.
    EXPECT_EQ(Engine::KeyName(KeyCode::X), "X");
    // Reading back is enough to prove unique names here: two buttons sharing one could not both be
    // returned for it.
    for (int b = 0; b < Engine::ControllerButtonCount; ++b)
        EXPECT_EQ(Engine::ControllerButtonFromName(Engine::ControllerButtonName(ControllerButton(b))), ControllerButton(b));
    for (int a = 0; a < Engine::ControllerAxisCount; ++a)
        EXPECT_EQ(Engine::ControllerAxisFromName(Engine::ControllerAxisName(ControllerAxis(a))), ControllerAxis(a));
}

}  // namespace
