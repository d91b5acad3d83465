/*
 * Checks the stepper that reads a whole number from a text, changes it by one and writes it back.
 * Parsing is tested alone first, then through an input field and a label, where the field takes
 * precedence. Text that is not a 32-bit number, or a step that would leave the range, leaves the
 * text as it was.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "framework/Register.h"
#include "framework/ui/ChangeIntValueInText.h"

using namespace Engine;
using Varrow::UI::ChangeIntValueInText;

TEST(ChangeIntValueInText, ParsesThirtyTwoBitDecimalsWithSpaceAndSign) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // An empty optional means the text was refused. The lowest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {
        {"41", 41},         {"  -7\t", -7},     {"+12", 12},        {"0042", 42},
        {"2147483647", 2147483647},             {"-2147483648", -2147483647 - 1},
        {"2147483648", {}}, {"-2147483649", {}}, {"", {}},           {"-", {}},
        {"+-1", {}},        {"--1", {}},        {"4 2", {}},        {"12abc", {}},
        {"1.5", {}},        {"abc", {}},        {"   ", {}},        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeIntValueInText::ParseInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(ChangeIntValueInText, StepsTheInputFieldOrElseTheLabel) {
    Engine::Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    auto& fieldObject = world.CreateObject("Field");
    auto& field = fieldObject.AddComponent<InputField>();
    auto& label = world.CreateObject("Label").AddComponent<TextLabel>();
    auto& stepper = world.CreateObject("Stepper").AddComponent<ChangeIntValueInText>();
    std::vector<std::string> changes;
    field.OnValueChanged.AddListener([&](std::string t) { changes.push_back(t); });

    stepper.PlusOne();  // nothing set: nothing happens
    stepper.TargetText = &label;
    label.SetText("41");
    stepper.PlusOne();
    EXPECT_EQ(label.Text(), "42");
    stepper.TargetInput = &field;  // both set: the input field wins
    // Setting the text raises the event too, which is why " 41 " comes first in the recorded
    // changes. The spaces are gone after the first step, as the number is written back plainly.
    field.SetText(" 41 ");
    stepper.PlusOne();
    stepper.PlusOne();
    stepper.MinusOne();
    EXPECT_EQ(field.Text(), "42");
    // Left from the step before the field was set. Had the label been stepped along with the
    // field, it would now read 43.
    EXPECT_EQ(label.Text(), "42");
    stepper.SetValue(-3);
    EXPECT_EQ(field.Text(), "-3");
    EXPECT_EQ(changes, (std::vector<std::string>{" 41 ", "42", "43", "42", "-3"}));
}

TEST(ChangeIntValueInText, LeavesNonNumbersAloneAndStopsAtTheEndsOfTheRange) {
    Engine::Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    auto& label = world.CreateObject("Label").AddComponent<TextLabel>();
    auto& stepper = world.CreateObject("Stepper").AddComponent<ChangeIntValueInText>();
    stepper.TargetText = &label;
    // The last two rows step inwards from the ends, so a stepper that merely refused the extreme
    // values would fail.
    const struct {
        const char* text;
        bool plus;
        const char* after;
    } cases[] = {
        {"abc", true, "abc"},  {"-", false, "-"},  {"", true, ""},
        {"2147483647", true, "2147483647"},  {"-2147483648", false, "-2147483648"},
        {"2147483647", false, "2147483646"}, {"-2147483648", true, "-2147483647"},
    };
    for (const auto& c : cases) {
        label.SetText(c.text);
        // At 2147483647 a further plus would overflow an int, so the text has to stay; the same
        // holds for a minus at the lowest value.
        c.plus ? stepper.PlusOne() : stepper.MinusOne();
        EXPECT_EQ(label.Text(), c.after) << c.text << (c.plus ? " +1" : " -1");
    }
}
