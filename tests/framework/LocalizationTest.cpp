/*
 * Checks a table of localized texts, kept as a flat list of key, language and value entries whose
 * order matters. Each test seeds a table through Raw, which can hold duplicates and capitals, then
 * edits or queries it and compares the resulting list. Keys passed to the operations are
 * lower-cased before they are matched or stored. An empty key is ignored by the editing operations
 * but means any key in GetEntries. The last test loads entries from JSON instead of seeding them.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "framework/Localization.h"
#include "framework/Register.h"

using Varrow::Languages;
using Varrow::Localization;
using Varrow::LocalizationEntry;
using enum Varrow::Localization::Languages;

namespace {

using Entries = std::vector<LocalizationEntry>;

// A world with the framework registered and one table asset named "Texts".
struct Table {
    Engine::Testing::World world{{.registerTypes = [](Engine::Registry& r) { Varrow::Register(r); }}};
    // The cast is to a reference, so an asset of another type throws std::bad_cast here instead of
    // leaving a null table. The name given here appears in the failure line that GetValue logs.
    Localization& table = dynamic_cast<Localization&>(world.LoadAssetJson(R"({"type": "Localization", "name": "Texts"})"));

    explicit Table(const Entries& entries = {}) {
        for (const auto& e : entries) Raw().push_back(e);
    }
    // Entries placed as authored (stored keys unchanged), bypassing the editing operations.
    std::vector<LocalizationEntry>& Raw() { return const_cast<std::vector<LocalizationEntry>&>(table.Entries()); }
};

}  // namespace

TEST(Localization, AddEntryRefusesOrReplacesInPlaceAndLowerCasesKeys) {
    Table t({{"menu", EN, "Menu"}, {"title", RU, "old"}, {"exit", EN, "Exit"}});
    // "Title" is lower-cased to "title" and so collides with the stored RU entry. With false the
    // old value stays; with true it is replaced at index 1 and the order of the list is kept.
    EXPECT_FALSE(t.table.AddEntry({"Title", RU, "x"}, false));
    EXPECT_EQ(t.table.Entries()[1], (LocalizationEntry{"title", RU, "old"}));

    EXPECT_TRUE(t.table.AddEntry({"Title", RU, "x"}, true));
    EXPECT_EQ(t.table.Entries(), (Entries{{"menu", EN, "Menu"}, {"title", RU, "x"}, {"exit", EN, "Exit"}}));

    // An empty key is refused even when replacing is allowed.
    EXPECT_FALSE(t.table.AddEntry({"", EN, "x"}, true));
    EXPECT_TRUE(t.table.AddEntry({"NEW", FR, "Nouveau"}, false));
    EXPECT_EQ(t.table.Entries().back(), (LocalizationEntry{"new", FR, "Nouveau"}));
    EXPECT_EQ(t.table.Entries().size(), 4u);
}

TEST(Localization, AddKeyAppendsTheMissingLanguagesInValueOrder) {
    Table t;
    t.table.AddKey("Menu");
    Entries all;
    // The values 0 to 6 stand for EN, ZH, RU, ES, DE, PT and FR, which is also the order in which
    // missing entries are appended.
    for (int lang = 0; lang < 7; ++lang) all.push_back({"menu", Languages(lang), ""});
    EXPECT_EQ(t.table.Entries(), all);

    Table partial({{"play", EN, "Play"}, {"play", FR, "Jouer"}});
    // The existing EN and FR entries keep their texts and places, and only the other five
    // languages are added, with empty values. The call with an empty key adds nothing.
    partial.table.AddKey("PLAY");
    partial.table.AddKey("");
    EXPECT_EQ(partial.table.Entries(), (Entries{{"play", EN, "Play"},
                                                {"play", FR, "Jouer"},
                                                {"play", ZH, ""},
                                                {"play", RU, ""},
                                                {"play", ES, ""},
                                                {"play", DE, ""},
                                                {"play", PT, ""}}));
}

TEST(Localization, RestoreMissingEntriesCompletesFromAnyOtherLanguage) {
    // Key a has two source languages but gets one DE entry, b gets one from its FR entry, and c
    // already has DE and gets none.
    const Entries start{{"a", EN, "A"}, {"a", RU, "А"}, {"b", FR, "B"}, {"c", DE, "C"}};
    Table one(start);
    one.table.RestoreMissingEntries(DE);
    Entries expected = start;
    expected.push_back({"a", DE, ""});
    expected.push_back({"b", DE, ""});
    EXPECT_EQ(one.table.Entries(), expected);

    // All languages: grouped by language, EN first, keys in order of first occurrence.
    Table all({{"a", EN, "A"}, {"b", RU, "B"}});
    // Two keys in seven languages make 14 entries; two exist, so 12 are added. EN gains only b and
    // RU gains only a.
    all.table.RestoreMissingEntries();
    EXPECT_EQ(all.table.Entries(), (Entries{{"a", EN, "A"},
                                            {"b", RU, "B"},
                                            {"b", EN, ""},
                                            {"a", ZH, ""},
                                            {"b", ZH, ""},
                                            {"a", RU, ""},
                                            {"a", ES, ""},
                                            {"b", ES, ""},
                                            {"a", DE, ""},
                                            {"b", DE, ""},
                                            {"a", PT, ""},
                                            {"b", PT, ""},
                                            {"a", FR, ""},
                                            {"b", FR, ""}}));
}

TEST(Localization, KeysAndEntriesFollowFirstOccurrenceAndFilters) {
    Table t({{"b", EN, "1"}, {"a", RU, "2"}, {"b", RU, "3"}});
    EXPECT_EQ(t.table.GetKeys().ToVector(), (std::vector<std::string>{"b", "a"}));
    // A key counts under the language of its first entry only. The first b is EN, so b is missing
    // from the RU keys although it has an RU entry further down.
    EXPECT_EQ(t.table.GetKeys(RU).ToVector(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(t.table.GetKeys(EN).ToVector(), (std::vector<std::string>{"b"}));

    EXPECT_EQ(t.table.GetEntries("B", RU).ToVector(), (Entries{{"b", RU, "3"}}));
    EXPECT_EQ(t.table.GetEntries("", RU).ToVector(), (Entries{{"a", RU, "2"}, {"b", RU, "3"}}));
    EXPECT_EQ(t.table.GetEntries("b").ToVector(), (Entries{{"b", EN, "1"}, {"b", RU, "3"}}));
    EXPECT_EQ(t.table.GetEntries("").ToVector(), t.table.Entries());
}

TEST(Localization, SequencesReadTheListWhenWalked) {
    Table t({{"a", EN, "1"}});
    // Both sequences are made while the list holds one entry, and neither is a snapshot: later
    // additions show up in them. The language filter still applies, so the RU entry c appears in
    // keys but not in entries.
    const auto entries = t.table.GetEntries("", EN);
    const auto keys = t.table.GetKeys();
    t.table.AddEntry({"b", EN, "2"}, false);
    t.table.AddEntry({"c", RU, "3"}, false);
    EXPECT_EQ(entries.ToVector(), (Entries{{"a", EN, "1"}, {"b", EN, "2"}}));
    std::vector<std::string> walked;
    for (const auto& k : keys) walked.push_back(k);
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "c"}));
    t.table.Clear();
    // After Clear the same sequence object is simply empty and can still be walked.
    EXPECT_EQ(entries.begin(), entries.end());
    EXPECT_TRUE(keys.ToVector().empty());
}

TEST(Localization, RemovingTakesFirstEntryOrEveryEntryOfTheKey) {
    Table t({{"a", EN, "1"}, {"b", EN, "2"}, {"b", EN, "dup"}, {"c", RU, "3"}, {"b", FR, "4"}});
    // Only the first match goes, so the entry with value "dup" moves up to index 1. RemoveKey
    // below then takes that one and the FR entry together.
    EXPECT_TRUE(t.table.RemoveEntry("B", EN));
    EXPECT_EQ(t.table.Entries()[1], (LocalizationEntry{"b", EN, "dup"}));
    EXPECT_FALSE(t.table.RemoveEntry("b", DE));
    EXPECT_FALSE(t.table.RemoveEntry("", EN));

    t.table.RemoveKey("B");
    t.table.RemoveKey("");
    EXPECT_EQ(t.table.Entries(), (Entries{{"a", EN, "1"}, {"c", RU, "3"}}));
}

TEST(Localization, GetValueMatchesLowerCasedKeyExactlyAndLogsTheFailureLine) {
    Table t({{"menu", EN, "Menu"}, {"Title", EN, "Stored in capitals"}, {"menu", RU, ""}});
    EXPECT_EQ(t.table.GetValue("MENU", EN, true), "Menu");
    // A stored empty value counts as found. The return value is the same as for a miss, so the
    // missing error line is what tells them apart.
    EXPECT_EQ(t.table.GetValue("menu", RU, true), "");
    EXPECT_TRUE(t.world.Errors().empty());

    // A stored key with capitals is never matched: arguments are lower-cased.
    EXPECT_EQ(t.table.GetValue("Title", EN, false), "");
    EXPECT_TRUE(t.world.Errors().empty());

    // The third argument turns on logging for a miss. The line shows the key after lower-casing,
    // the language's name and the asset's name.
    EXPECT_EQ(t.table.GetValue("Menu", ZH, true), "");
    EXPECT_EQ(t.world.Errors(), (std::vector<std::string>{"Localization failure: key[menu] lang [ZH] not found in [Texts];"}));
}

TEST(Localization, LoadsFromAnAssetFile) {
    Engine::Testing::World world({.registerTypes = [](Engine::Registry& r) { Varrow::Register(r); }});
    // A language may be given as a number or as a name: 2 is read as RU, and "FR" as FR.
    auto& table = dynamic_cast<Localization&>(world.LoadAssetJson(R"({"type": "Localization", "name": "T", "fields": {
        "_entries": [{"Key": "play", "Language": 2, "Value": "Играть"}, {"Key": "play", "Language": "FR", "Value": "Jouer"}]}})"));
    EXPECT_EQ(table.GetValue("play", RU, true), "Играть");
    EXPECT_EQ(table.GetValue("play", FR, true), "Jouer");
}
