#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/Register.h"
#include "framework/ui/TextTyper.h"

using namespace Engine;
using Varrow::UI::TextTyperTMP;
using Varrow::UI::TextTyperUGUI;

namespace {

// A typer on a label that holds `text` when the typer is first enabled;
// frames of 1/8 s (exact in binary), a pause of 1/4 s per character unless set.
struct Typer {
    std::vector<std::string> log;  // outlives the world
    Engine::Testing::World world{{.step = 0.125, .registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    TextTyperUGUI* typer = nullptr;

    explicit Typer(const std::string& text, float pause = 0.25f, float delay = 0) {
        auto& o = world.CreateObject("Hint");
        o.SetActive(false);
        typer = &o.AddComponent<TextTyperUGUI>();
        typer->SymbolPause = pause;
        typer->TypeStartDelay = delay;
        typer->OnTypeStart.AddListener([this] { log.push_back("start " + Shown()); });
        typer->OnSymbolTyped.AddListener([this] { log.push_back(Shown()); });
        typer->OnTypeComplete.AddListener([this] { log.push_back("complete"); });
        o.GetComponent<TextLabel>()->SetText(text);
        o.SetActive(true);
    }
    std::string Shown() const { return typer->CachedText()->Text(); }
};

TEST(TextTyper, TypesTheLabelsTextBackOneCharacterPerPause) {
    Typer t("Hello", 0.1875f, 0.25f);
    EXPECT_EQ(t.Shown(), "");
    EXPECT_EQ(t.typer->Message(), "Hello");
    EXPECT_FLOAT_EQ(t.typer->ApproximateTime(), 0.25f + 5 * 0.1875f);
    // The delay takes frames 1-2; then a character once 3/16 s gathered,
    // the surplus carried over: 2 frames, 1, 2, 1, 2.
    std::vector<std::size_t> lengths;
    for (int frame = 0; frame < 12; ++frame) {
        t.world.Step();
        lengths.push_back(t.Shown().size());
    }
    EXPECT_EQ(lengths, (std::vector<std::size_t>{0, 0, 0, 1, 2, 2, 3, 4, 4, 5, 5, 5}));
    EXPECT_EQ(t.log, (std::vector<std::string>{"start ", "H", "He", "Hel", "Hell", "Hello", "complete"}));
}

TEST(TextTyper, SlowFramesCatchUpOneCharacterAFrame) {
    Typer t("abcd", 0.04f);  // a frame is three characters' time
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        t.world.Step();
        shown.push_back(t.Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc", "abcd", "abcd"}));
}

TEST(TextTyper, RestartTakesWhatWasTypedPauseHoldsAndTypeAllFinishes) {
    Typer t("Hello");
    t.world.Step(4);
    ASSERT_EQ(t.Shown(), "He");
    auto& object = t.typer->GetSceneObject();
    object.SetActive(false);
    object.SetActive(true);  // the reset takes the label's "He" as the message
    EXPECT_EQ(t.typer->Message(), "He");
    EXPECT_EQ(t.Shown(), "");
    t.world.Step(3);
    t.typer->SetPause(true);
    t.world.Step(10);
    EXPECT_EQ(t.Shown(), "H");  // paused with half a pause gathered
    t.typer->SetPause(false);
    t.world.Step();  // which is kept: one more frame types the next
    EXPECT_EQ(t.Shown(), "He");
    t.log.clear();

    Typer all("Long message");
    all.world.Step(3);
    all.typer->TypeAllImmediately();
    all.world.Step(5);
    EXPECT_EQ(all.Shown(), "Long message");
    EXPECT_EQ(all.log, (std::vector<std::string>{"start ", "L", "complete"}));  // no start or typed events from it
}

TEST(TextTyper, AnEmptyLabelTypesNothing) {
    Typer t("");
    t.world.Step(10);
    EXPECT_TRUE(t.log.empty());
    EXPECT_FLOAT_EQ(t.typer->ApproximateTime(), 0);
}

TEST(TextTyper, TagsAreTypedLikeCharactersAndWideCharactersAppearWhole) {
    // Rich text: the tag's characters come one by one, as the label's markup reads them.
    Engine::Testing::World world{{.step = 0.125, .registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    auto& o = world.CreateObject("Title");
    o.SetActive(false);
    auto& typer = o.AddComponent<TextTyperTMP>();
    typer.SymbolPause = 0.125f;
    o.GetComponent<RichTextLabel>()->SetText("<b>\xE4\xB8\xAD\xF0\x9F\x98\x80</b>");  // <b>中😀</b>
    o.SetActive(true);
    EXPECT_FLOAT_EQ(typer.ApproximateTime(), 0.125f * 10);  // 3 + 1 + 2 + 4 code units
    std::vector<std::string> shown;
    for (int i = 0; i < 11; ++i) {
        world.Step();
        shown.push_back(typer.CachedText()->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"<", "<b", "<b>", "<b>\xE4\xB8\xAD", "<b>\xE4\xB8\xAD",
                                               "<b>\xE4\xB8\xAD\xF0\x9F\x98\x80", "<b>\xE4\xB8\xAD\xF0\x9F\x98\x80<",
                                               "<b>\xE4\xB8\xAD\xF0\x9F\x98\x80</", "<b>\xE4\xB8\xAD\xF0\x9F\x98\x80</b",
                                               "<b>\xE4\xB8\xAD\xF0\x9F\x98\x80</b>", "<b>\xE4\xB8\xAD\xF0\x9F\x98\x80</b>"}));
}

}  // namespace
