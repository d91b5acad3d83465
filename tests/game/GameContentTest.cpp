/*
 * Loads the real content and regroups the flat list of UI texts by key and then by language, so
 * that gaps, duplicates and untranslated copies show up per key.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/content/AssetDatabase.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "framework/Localization.h"
#include "framework/Register.h"
#include "game/Register.h"

namespace {

Engine::Testing::WorldOptions ContentWorld() {
    Engine::Testing::WorldOptions o;
    o.registerTypes = [](Engine::Registry& r) {
        Varrow::Register(r);
        TheGame::Register(r);
    };
    o.contentDir = Engine::Testing::ContentDir();
    return o;
}

}  // namespace

// Every UI text exists in all seven languages, and no language but English
// shows the English text (an untranslated copy is the usual slip).
TEST(GameContent, UiTextsAreTranslatedIntoEveryLanguage) {
    Engine::Testing::World world(ContentWorld());
    world.Start();
    auto* texts = world.GetRuntime().Assets().Find<Varrow::Localization>("UITexts");
    ASSERT_NE(texts, nullptr);
    std::map<std::string, std::map<int, std::string>> byKey;
    for (const auto& e : texts->Entries()) {
        // emplace does not overwrite: its second result is false when the key already has a text
        // for that language.
        EXPECT_TRUE(byKey[e.Key].emplace(int(e.Language), e.Value).second) << "duplicate " << e.Key;
    }
    // A key missing in every language would never enter byKey, and the loop below could not notice
    // it.
    for (const char* key : {"tap_to_run", "level", "victory", "defeat", "next", "retry"})
        EXPECT_TRUE(byKey.count(key)) << "the game's screens use " << key;
    for (const auto& [key, values] : byKey) {
        // The map holds one text per language, so a missing language makes the count too small.
        // ASSERT ends the test here, before values.at(0) could throw for a key without its English
        // text, which is expected under language 0.
        ASSERT_EQ(values.size(), std::size_t(Varrow::Localization::LanguageCount)) << key;
        for (const auto& [lang, value] : values) {
            EXPECT_FALSE(value.empty()) << key << " " << lang;
            if (lang != int(Varrow::Languages::EN)) {
                EXPECT_NE(value, values.at(0)) << key << " is still English in language " << lang;
            }
        }
    }
}
