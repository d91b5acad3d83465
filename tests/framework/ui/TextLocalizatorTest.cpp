/*
 * Checks how localised labels pick their text, when they translate and which language changes
 * reach them. Each test builds its own world from a language and a list of table entries, then
 * makes labels that translate as they are activated. A counter on the translated event and the
 * world's error list show what happened besides the text itself. Subscription to language changes
 * starts only with a label's first frame, so the order of activation, stepping and disabling
 * matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/Register.h"
#include "framework/ui/TextLocalizatorTMP.h"
#include "framework/ui/TextLocalizatorUGUI.h"

using namespace Engine;
using Varrow::ApplicationSettingsBase;
using Varrow::Languages;
using Varrow::Localization;
using Varrow::UI::TextLocalizatorTMP;
using Varrow::UI::TextLocalizatorUGUI;

namespace {

struct LabelWorld {
    Engine::Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    ApplicationSettingsBase* settings = nullptr;
    Localization* table = nullptr;
    int translated = 0;

    // The entries are spliced into a JSON array as they are, so they must be comma-separated
    // objects; an empty string gives an empty table. The reference casts throw if an asset loads
    // as another type.
    LabelWorld(const std::string& language, const std::string& entries) {
        settings = &dynamic_cast<ApplicationSettingsBase&>(world.LoadAssetJson(
            R"({"type": "ApplicationSettingsBase", "name": "Settings", "fields": {"_language": ")" + language + R"("}})"));
        table = &dynamic_cast<Localization&>(
            world.LoadAssetJson(R"({"type": "Localization", "name": "Texts", "fields": {"_entries": [)" + entries + "]}}"));
        world.Start();
    }

    // A label whose fields are set before its first enable.
    template <class L = TextLocalizatorUGUI>
    L& MakeLabel(const std::string& key, const std::string& shown = "before") {
        auto& o = world.CreateObject("Label");
        o.SetActive(false);
        auto& label = o.AddComponent<L>();
        label.LocalizationPack = table;
        label.SetKey(key);
        // The listener keeps a pointer to this LabelWorld, so the object must stay where it was
        // built while its labels can still translate.
        label.OnTranslated.AddListener([this] { ++translated; });
        o.GetComponent<TextGraphic>()->SetText(shown);  // CachedText is found when the label is created
        o.SetActive(true);
        return label;
    }
};

TEST(TextLocalizator, WritesTheLanguagesTextOrFallsBackToEnglish) {
    struct Case {
        const char* name;
        const char* language;
        const char* entries;
        const char* shown;
        // Each failed lookup logs one error. A key missing in RU but present in EN gives 1, and a
        // key missing in both gives 2. An entry that exists but holds only white space also falls
        // back to EN, but counts as found and gives 0.
        std::size_t errors;
    };
    const Case cases[] = {
        {"text in the language", "RU", R"({"Key": "menu_play", "Language": "RU", "Value": "Играть"}, {"Key": "menu_play", "Language": "EN", "Value": "Play"})",
         "Играть", 0},
        {"missing in the language", "RU", R"({"Key": "menu_play", "Language": "EN", "Value": "Play"})", "Play", 1},
        {"three spaces in the language", "RU", R"({"Key": "menu_play", "Language": "RU", "Value": "   "}, {"Key": "menu_play", "Language": "EN", "Value": "Play"})",
         "Play", 0},
        {"Unicode spaces only in the language", "RU",
         "{\"Key\": \"menu_play\", \"Language\": \"RU\", \"Value\": \"\u3000\u00a0\u2009\\t\"}, {\"Key\": \"menu_play\", \"Language\": \"EN\", \"Value\": \"Play\"}",
         "Play", 0},
        {"missing everywhere clears the label", "RU", R"({"Key": "other", "Language": "EN", "Value": "x"})", "", 2},
        {"missing in EN asks EN twice", "EN", R"({"Key": "other", "Language": "EN", "Value": "x"})", "", 2},
    };
    for (const auto& c : cases) {
        LabelWorld w(c.language, c.entries);
        // Activation inside MakeLabel translates at once, so no step is needed before checking.
        auto& label = w.MakeLabel("menu_play");
        EXPECT_EQ(label.CachedText()->Text(), c.shown) << c.name;
        // The event fires once per translation, however many lookups it took, and even when the
        // label ends up empty.
        EXPECT_EQ(w.translated, 1) << c.name;
        EXPECT_EQ(w.world.Errors().size(), c.errors) << c.name;
        if (c.errors == 1) {
            // The single error names RU, the language asked for first; the EN lookup that followed
            // succeeded.
            EXPECT_EQ(w.world.Errors()[0], "Localization failure: key[menu_play] lang [RU] not found in [Texts];");
        }
    }
}

TEST(TextLocalizator, WithoutKeyOrTableNothingIsWrittenNorFired) {
    LabelWorld w("EN", R"({"Key": "a", "Language": "EN", "Value": "A"})");
    auto& blank = w.MakeLabel("   ");
    auto& noTable = w.MakeLabel("a");
    noTable.LocalizationPack = nullptr;
    noTable.Translate();
    EXPECT_EQ(blank.CachedText()->Text(), "before");
    EXPECT_EQ(noTable.CachedText()->Text(), "A");  // from its first enable, kept
    // The one event is from noTable's first enable. The blank key and the Translate call without a
    // table add none.
    EXPECT_EQ(w.translated, 1);
}

TEST(TextLocalizator, FollowsTheLanguageWhileDisabledOnceItHadItsFirstFrame) {
    LabelWorld w("EN", R"({"Key": "play", "Language": "EN", "Value": "Play"}, {"Key": "play", "Language": "DE", "Value": "Spielen"})");
    auto& label = w.MakeLabel<TextLocalizatorTMP>("play");
    auto& fixed = w.MakeLabel("play");
    // Cleared before the first frame, so this label keeps its text when the language changes,
    // although it is active throughout.
    fixed.AutoTranslateOnLanguageChange = false;
    w.world.Step();  // first frame: the labels subscribe
    auto& late = w.MakeLabel("play");
    late.GetSceneObject().SetActive(false);  // never had a first frame

    label.GetSceneObject().SetActive(false);
    // No step follows, so the change has to reach the subscribed label within this call, even
    // though its object is inactive.
    w.settings->SetLanguage(Languages::DE);
    EXPECT_EQ(label.CachedText()->Text(), "Spielen") << "disabled, still subscribed";
    EXPECT_EQ(fixed.CachedText()->Text(), "Play");
    EXPECT_EQ(late.CachedText()->Text(), "Play");

    // Destroyed labels are unsubscribed.
    Destroy(label.GetSceneObject());
    // The step lets the destruction finish before the language changes again.
    w.world.Step();
    EXPECT_NO_FATAL_FAILURE(w.settings->SetLanguage(Languages::EN));
    EXPECT_EQ(fixed.CachedText()->Text(), "Play");
}

TEST(TextLocalizator, AssignRandomKeyPicksAKeyAndDoesNotTranslate) {
    // Key "a" has entries in two languages but is a single key in the expected set.
    LabelWorld w("EN", R"({"Key": "a", "Language": "EN", "Value": "A"}, {"Key": "b", "Language": "EN", "Value": "B"},
                          {"Key": "a", "Language": "DE", "Value": "A2"}, {"Key": "c", "Language": "EN", "Value": "C"})");
    auto& label = w.MakeLabel("a");
    std::set<std::string> seen;
    // If the three keys are equally likely, the chance that 60 draws miss one is about 3 ×
    // (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        label.AssignRandomKey();
        seen.insert(label.Key());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    // Still the text from the first enable, although the key has been replaced many times since.
    EXPECT_EQ(label.CachedText()->Text(), "A");

    // With no entries there is nothing to pick from, so the current key must stay.
    LabelWorld empty("EN", "");
    auto& unchanged = empty.MakeLabel("kept");
    unchanged.AssignRandomKey();
    EXPECT_EQ(unchanged.Key(), "kept");
}

}  // namespace
