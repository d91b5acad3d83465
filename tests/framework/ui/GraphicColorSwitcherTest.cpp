/*
 * Checks a component that colours the graphic on its object by an on/off state. It starts on,
 * applies that state by the first frame, and sets the colour again at each switch. Switching
 * without an argument flips the state, with one it sets it, and scene events can reach both forms.
 */
#include "framework/ui/GraphicColorSwitcher.h"

#include "SmallBehavioursFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using namespace Engine;
using Varrow::UI::GraphicColorSwitcher;

namespace {

// No test assigns colours to the switcher, so these have to match its defaults for on and off.
const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

struct GraphicColorSwitcherTest : Varrow::Testing::UIWorld {};

TEST_F(GraphicColorSwitcherTest, AppliesItsSavedStateBeforeTheFirstFrameAndEverySwitch) {
    auto& o = Child("Check");
    auto& switcher = o.AddComponent<GraphicColorSwitcher>();
    auto* image = o.GetComponent<Graphic>();
    ASSERT_NE(image, nullptr) << "the switcher brings its graphic";
    // Adding the component does not colour the graphic yet; that takes the step below.
    EXPECT_EQ(image->color, Color::White());
    world.Step();
    EXPECT_EQ(image->color, kGreen);
    switcher.Switch();
    EXPECT_EQ(image->color, kRed);
    switcher.Switch();
    EXPECT_EQ(image->color, kGreen) << "two switches: back to the first colour";
    // Changed behind the switcher's back, so that a Switch(true) which skipped an unchanged state
    // would be noticed.
    image->color = Color::Black();
    switcher.Switch(true);
    EXPECT_EQ(image->color, kGreen) << "switching on what is on sets the colour again";
    switcher.SetSwitchedOn(false);
    EXPECT_FALSE(switcher.SwitchedOn());
    EXPECT_EQ(image->color, kRed);
}

TEST_F(GraphicColorSwitcherTest, EventsReachBothOverloads) {
    // Both events name the same call without a saved argument: the toggle supplies its bool, the
    // button supplies nothing.
    world.LoadSceneJson(R"({"name": "S", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Mark", "components": [{"type": "Image"}, {"type": "GraphicColorSwitcher"}]},
        {"name": "Toggle", "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"OnValueChanged": [
          {"target": "Canvas/Mark", "type": "GraphicColorSwitcher", "call": "Switch"}]}}]},
        {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "fields": {"OnClick": [
          {"target": "Canvas/Mark", "type": "GraphicColorSwitcher", "call": "Switch"}]}}]}]}]})");
    world.Step();
    Scene* scene = world.GetRuntime().ActiveScene();
    auto* mark = scene->Find("Canvas/Mark")->GetComponent<GraphicColorSwitcher>();
    scene->Find("Canvas/Toggle")->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_FALSE(mark->SwitchedOn()) << "the toggle's state";
    scene->Find("Canvas/Button")->GetComponent<Button>()->Press();
    EXPECT_TRUE(mark->SwitchedOn()) << "a button flips it";
}

}  // namespace
