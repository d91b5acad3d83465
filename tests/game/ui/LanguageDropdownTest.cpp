/*
 * Covers a dropdown bound to the language setting: how its options come from a list, how it shows
 * the current language and how a choice is written back. Each dropdown is created by Make in a
 * settings world. An option's index equals its language's number only in the default list; the
 * last test uses a custom list where they differ.
 */
#include "game/ui/LanguageDropdown.h"

#include "SettingsFixture.h"
#include "engine/content/AssetDatabase.h"
#include "framework/Localization.h"
#include "framework/ui/TextLocalizatorTMP.h"

using namespace Engine;
using TheGame::UI::LanguageDropdown;
using Varrow::Languages;

namespace {

struct LanguageDropdownTest : TheGame::Testing::SettingsWorld {
    // The list is set before the object is activated, so that the options are built from it; an
    // empty list leaves the component's defaults. A nonzero `shown` adds a hide and show cycle
    // with that option selected.
    LanguageDropdown& Make(std::vector<TheGame::UI::LanguageDropdownItem> list = {}, int shown = 0) {
        auto& o = Control("Language");
        auto& d = o.AddComponent<LanguageDropdown>();
        if (!list.empty()) d.LanguagesList = list;
        o.SetActive(true);
        if (shown) {
            // What the dropdown showed before it was last hidden.
            o.SetActive(false);
            // Setting it without notifying leaves the language setting alone, so only showing the
            // object again can change it.
            d.CachedDropdown->SetValueWithoutNotify(shown);
            o.SetActive(true);
        }
        return d;
    }
};

TEST_F(LanguageDropdownTest, DefaultListHasEveryLanguageInOrder) {
    const auto list = LanguageDropdown::DefaultList();
    ASSERT_EQ(list.size(), 7u);
    const char* names[] = {"EN", "ZH", "RU", "ES", "DE", "PT", "FR"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The position in the list must match the enum value, which is why DE is expected at index
        // 4 below.
        EXPECT_EQ(list[i].Language, static_cast<Languages>(i));
        EXPECT_EQ(list[i].Text, names[i]);
        EXPECT_TRUE(list[i].Image.empty());
    }
    auto& d = Make();
    EXPECT_EQ(d.LanguagesList, list) << "a new component gets the defaults";
    ASSERT_EQ(d.CachedDropdown->options.size(), 7u);
    EXPECT_EQ(d.CachedDropdown->options[4].text, "DE");
}

TEST_F(LanguageDropdownTest, ShowsTheLanguageAndChoosingOneTranslatesTheLabels) {
    world.LoadAssetJson(R"({"type": "Localization", "name": "Texts", "fields": {"_entries": [
        {"Key": "play", "Language": 0, "Value": "Play"}, {"Key": "play", "Language": 1, "Value": "开始"},
        {"Key": "play", "Language": 4, "Value": "Spielen"}]}})");
    // Set before the label and the dropdown exist, so both have to pick it up as they start.
    Settings().SetLanguage(Languages::DE);
    auto& labelObject = world.CreateObject("Label", &canvas->GetTransform());
    labelObject.SetActive(false);
    auto& localizator = labelObject.AddComponent<Varrow::UI::TextLocalizatorTMP>();
    localizator.LocalizationPack = world.GetRuntime().Assets().Find<Varrow::Localization>("Texts");
    localizator.SetKey("play");
    labelObject.SetActive(true);
    world.Step();
    auto& d = Make();
    EXPECT_EQ(d.CachedDropdown->Value(), 4);
    auto* label = labelObject.GetComponent<TextGraphic>();
    EXPECT_EQ(label->Text(), "Spielen");
    // SetValue does notify: the choice goes to the settings and on to the label in the same call,
    // with no step in between.
    d.CachedDropdown->SetValue(1);
    EXPECT_EQ(Settings().Language(), Languages::ZH);
    EXPECT_EQ(label->Text(), "开始");
}

TEST_F(LanguageDropdownTest, ListWithoutTheCurrentLanguageFallsBackToItsFirstOption) {
    Settings().SetLanguage(Languages::DE);
    // DE is missing on purpose, and FR sits at index 0 although its enum value is 6.
    const std::vector<TheGame::UI::LanguageDropdownItem> list = {{Languages::FR, "Français", {}}, {Languages::RU, "Русский", {}}};
    int changes = 0;
    auto sub = Settings().OnLanguageChange.Subscribe([&](Languages, Languages) { ++changes; });
    auto& shownFirst = Make(list);
    EXPECT_EQ(shownFirst.CachedDropdown->Value(), 0);
    EXPECT_EQ(Settings().Language(), Languages::DE) << "it already showed option 0: nothing happens";
    EXPECT_EQ(changes, 0);
    // Here the fallback moves the dropdown from 1 to 0, a real change of value, so it acts like a
    // choice and applies FR.
    Make(list, 1);  // showed option 1 before
    EXPECT_EQ(Settings().Language(), Languages::FR) << "option 0's language is applied";
    EXPECT_EQ(changes, 1);
}

}  // namespace
