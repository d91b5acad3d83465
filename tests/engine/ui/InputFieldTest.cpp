/*
 * Drives one input field with simulated taps, typed text and key presses, and checks what it
 * holds, reports and shows. The fixture sends the change, submit and end callbacks into one shared
 * log, so tests check their order as well as their text. A test has to call Focus before it types,
 * because text that arrives without the focus is dropped. The helpers run the frames themselves,
 * so their effect can be checked as soon as they return.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIDrawList.h"

using namespace Engine;

namespace {

// An input field in the middle of an overlay canvas, with its label and a placeholder.
struct FieldFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the world: its teardown ends the edit
    Testing::World world;
    InputField* field = nullptr;
    TextLabel* label = nullptr;
    Image* placeholder = nullptr;

    void SetUp() override {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& o = world.CreateObject("Field", &canvas.GetTransform());
        o.AddComponent<RectTransform>().sizeDelta = {300, 60};
        o.AddComponent<Image>();
        auto& text = world.CreateObject("Text", &o.GetTransform());
        label = &text.AddComponent<TextLabel>();
        auto& hint = world.CreateObject("Placeholder", &o.GetTransform());
        placeholder = &hint.AddComponent<Image>();
        field = &o.AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->OnValueChanged.AddListener([this](std::string t) { log.push_back("changed " + t); });
        field->OnSubmit.AddListener([this](std::string t) { log.push_back("submit " + t); });
        field->OnEndEdit.AddListener([this](std::string t) { log.push_back("end " + t); });
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
        world.Step();
    }

    // The tap lands on the centre of the 720 x 1280 screen, where the field covers x 210 to 510
    // and y 610 to 670. Two frames run before it returns, so the caller finds the edit begun.
    void Focus() {
        world.TapPointer(360, 640);
        world.Step(2);
    }
    void Type(const std::string& text) {
        world.Input().textInput = text;
        world.Step();
    }
    // Sends only the press, no release; the same key still acts again on the next call, as three
    // Backspaces in a row show.
    void Key(KeyCode key) {
        world.Input().keyEvents.push_back({key, ButtonEvent::Down});
        world.Step();
    }
};

TEST_F(FieldFixture, ATapGivesTheFocusAndTypedTextGoesInAtTheCaret) {
    EXPECT_FALSE(world.Backend().textInputActive);
    Focus();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(world.Backend().textInputActive);
    Type("h\xC3\xA9llo");  // UTF-8, five code points
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    // The two arrows moved the caret from 5 to 3, between the two l's, so the X lands there and
    // the first Backspace takes it out again.
    Type("X");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);  // the é's two bytes go as one character
    Key(KeyCode::Delete);
    Key(KeyCode::Home);
    Type(">");
    EXPECT_EQ(field->Text(), ">ho");
    EXPECT_EQ(label->Text(), ">ho");
    EXPECT_FALSE(placeholder->Enabled());
    // Seven entries for seven edits: the arrows and Home move the caret without a change being
    // reported.
    EXPECT_EQ(log, (std::vector<std::string>{"changed h\xC3\xA9llo", "changed h\xC3\xA9lXlo", "changed h\xC3\xA9llo",
                                             "changed h\xC3\xA9lo", "changed hlo", "changed ho", "changed >ho"}));
}

TEST_F(FieldFixture, ReturnSubmitsAndEndsTheEditEscapeRestores) {
    Focus();
    Type("42");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(world.Backend().textInputActive);
    Type("7");  // no focus: nothing goes in
    Focus();
    Type("0");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->Text(), "42");
    world.TapPointer(10, 10);  // off the field: the focus goes
    Focus();
    world.TapPointer(10, 10);
    world.Step(2);
    // Three edits give three ends; the last has no change before it, since nothing was typed, and
    // only Return submits.
    EXPECT_EQ(log, (std::vector<std::string>{"changed 42", "submit 42", "end 42", "changed 420", "changed 42", "end 42",
                                             "end 42"}));
}

TEST_F(FieldFixture, ContentTypesFilterTypingAndTheLimitCutsIt) {
    struct Case {
        InputContentType type;
        int limit;
        std::vector<std::string> typed;
        std::string shown;
    };
    // A limit of 0 means no limit. The second case keeps the leading minus and drops the later
    // minus, the letter and the dot; the lone minus typed next is dropped too, as the caret is no
    // longer at the start.
    const Case cases[] = {
        {InputContentType::Standard, 0, {"a-1.5 b"}, "a-1.5 b"},
        {InputContentType::IntegerNumber, 0, {"-1-2a.3", "-"}, "-123"},
        {InputContentType::IntegerNumber, 3, {"12345"}, "123"},
        {InputContentType::DecimalNumber, 0, {"-1.2.3", "x"}, "-1.23"},
        {InputContentType::Standard, 0, {"a\tb\nc"}, "abc"},  // control characters never go in
    };
    for (const auto& c : cases) {
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        for (const auto& t : c.typed) Type(t);
        EXPECT_EQ(field->Text(), c.shown);
        world.TapPointer(10, 10);
        world.Step(2);
    }
    // A minus sign never goes after the start, nor a digit before a minus sign.
    EXPECT_FALSE(InputField::Accepts(InputContentType::IntegerNumber, "-5", 0, '3'));
    EXPECT_TRUE(InputField::Accepts(InputContentType::IntegerNumber, "5", 0, '-'));
}

TEST_F(FieldFixture, TheCaretIsDrawnOnlyWithTheFocusAndBlinks) {
    // Gives the caret index of the label's draw item, -1 for no caret, and -2 when the label is
    // not drawn at all, so a missing label cannot pass as a hidden caret.
    auto caret = [&] {
        for (const auto& item : CollectUIDrawList(world.GetRuntime()))
            if (item.graphic == label) return item.caret;
        return -2;
    };
    EXPECT_EQ(caret(), -1);
    Focus();
    Type("12");
    EXPECT_EQ(caret(), 2);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(caret(), 1);
    world.StepSeconds(0.8);  // half a blink later it is off
    EXPECT_EQ(caret(), -1);
    world.TapPointer(10, 10);
    world.Step(2);
    EXPECT_EQ(caret(), -1);
    field->SetText("");
    EXPECT_TRUE(placeholder->Enabled());
}

}  // namespace
