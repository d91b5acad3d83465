/*
 * Exercises the stored progress of a PersistentDataStorage asset: setters with their change
 * events, and the JSON file the values are saved to and loaded from. The fixture loads one asset
 * into a fresh world for each of its tests and records the events in one list, so order and
 * arguments can be compared as text. The file tests put text where the store reads it, then
 * compare the fields with the starting values 3, 1.5 and 0.25. The last test does without the
 * fixture because it needs a world with no such asset, then two.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "game/Exceptions.h"
#include "game/PersistentDataStorage.h"
#include "game/Register.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::PersistentDataStorage;
using Varrow::SaveFile;

namespace {

// Declaration order matters here: the world must exist before the reference binds to an asset
// loaded through it. Destruction runs backwards, so the subscriptions go before the list their
// lambdas write to.
struct Progress : ::testing::Test {
    Testing::World world{{.registerTypes = RegisterAll}};
    // A cast to a reference throws std::bad_cast for an asset of another type, so no test runs on
    // a wrong object. The three values are exact in binary, which lets the tests compare floats
    // with ==.
    PersistentDataStorage& store = dynamic_cast<PersistentDataStorage&>(world.LoadAssetJson(
        R"({"type": "PersistentDataStorage", "name": "P", "fields": {"_currentLevel": 3, "_money": 1.5, "_lastLevelReward": 0.25}})"));
    std::vector<std::string> calls;
    std::vector<Subscription> subs;

    void SetUp() override {
        // This event carries only the new value, while the two below carry the old one and then
        // the new one.
        subs.push_back(store.OnCurrentLevelChange.Subscribe([this](int n) { calls.push_back("level " + std::to_string(n)); }));
        subs.push_back(store.OnMoneyChange.Subscribe(
            [this](float o, float n) { calls.push_back(fmt::format("money {} {}", o, n)); }));
        subs.push_back(store.OnLastLevelRewardChange.Subscribe(
            [this](float o, float n) { calls.push_back(fmt::format("reward {} {}", o, n)); }));
    }
    // Bypasses SaveToFile, so a test can feed the store partial or malformed text at the very path
    // it loads from.
    void WriteFile(const std::string& text) { SaveFile::WriteAtomic(store.FileFullPath(), text); }
};

}  // namespace

TEST_F(Progress, SettersNotifyOnlyAChangeAfterStoringIt) {
    EXPECT_EQ(PersistentDataStorage::Instance().Name(), "P");
    EXPECT_EQ(store.FileFullPath(), (world.DataDir() / "perstData.txt").string());
    // Each listener already sees the new value.
    std::vector<std::string> seen;
    // These listeners ask the store rather than use their argument: an event fired before the
    // field is written would record the old value.
    subs.push_back(store.OnCurrentLevelChange.Subscribe([&](int) { seen.push_back(std::to_string(store.CurrentLevel())); }));
    subs.push_back(store.OnMoneyChange.Subscribe([&](float, float) { seen.push_back(fmt::format("{}", store.Money())); }));
    subs.push_back(
        store.OnLastLevelRewardChange.Subscribe([&](float, float) { seen.push_back(fmt::format("{}", store.LastLevelReward())); }));
    store.SetCurrentLevel(3);
    store.SetMoney(1.5f);
    store.SetLastLevelReward(0.25f);
    EXPECT_TRUE(calls.empty()) << "equal values fire nothing";
    store.SetCurrentLevel(4);
    store.SetMoney(-2.0f);  // no setter clamps
    store.SetLastLevelReward(0.0f);
    // The {} format prints the shortest form of a float, so -2.0f is recorded as "-2" and 0.0f as
    // "0".
    EXPECT_EQ(calls, (std::vector<std::string>{"level 4", "money 1.5 -2", "reward 0.25 0"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "-2", "0"}));
}

TEST_F(Progress, FileRoundTripsCompactAndIndentedWithTheMark) {
    store.SaveToFile(true);
    // Read as raw binary, so that the three bytes of the UTF-8 mark and the lack of whitespace can
    // be compared exactly.
    std::ifstream in(store.FileFullPath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" R"({"_currentLevel":3,"_money":1.5,"_lastLevelReward":0.25})");
    store.SaveToFile(false);
    // ReadText is expected to give the text without the mark, unlike the raw read above.
    const std::string indented = SaveFile::ReadText(store.FileFullPath());
    EXPECT_EQ(indented, "{\n    \"_currentLevel\": 3,\n    \"_money\": 1.5,\n    \"_lastLevelReward\": 0.25\n}");

    // Reading goes straight into the fields: no notifications.
    WriteFile("\xEF\xBB\xBF{\"_currentLevel\": 12, \"_money\": 7.5, \"_lastLevelReward\": 1, \"other\": true}");
    // The text starts with the mark, has an unknown key and gives the reward as an integer; none
    // of these may make the load fail.
    EXPECT_TRUE(store.LoadFromFile());
    EXPECT_EQ(store.CurrentLevel(), 12);
    EXPECT_EQ(store.Money(), 7.5f);
    EXPECT_EQ(store.LastLevelReward(), 1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Progress, LoadingChangesOnlyThePresentFieldsAndNothingWithoutAFile) {
    // A missing file is an ordinary case, reported by false and not by an exception.
    EXPECT_FALSE(store.LoadFromFile());
    EXPECT_EQ(store.CurrentLevel(), 3);
    WriteFile(R"({"_money": 12.5})");
    EXPECT_TRUE(store.LoadFromFile());
    EXPECT_EQ(store.Money(), 12.5f);
    EXPECT_EQ(store.CurrentLevel(), 3);
    EXPECT_EQ(store.LastLevelReward(), 0.25f);
}

TEST_F(Progress, NonFiniteMoneyOrRewardIsRefusedWithOneLine) {
    // NaN compares unequal even to itself, so a mere test for a changed value would let it
    // through; finiteness needs its own check.
    store.SetMoney(std::numeric_limits<float>::quiet_NaN());
    store.SetLastLevelReward(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.Money(), 1.5f);
    EXPECT_EQ(store.LastLevelReward(), 0.25f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{"PersistentDataStorage.Money: nan is not a finite number; the value stays 1.5",
                                                        "PersistentDataStorage.LastLevelReward: -inf is not a finite number; the value stays 0.25"}));
}

TEST_F(Progress, RefusedFileRaisesNamingItAndChangesNothing) {
    // In order: a wrong type after a valid money value, a cut-off object, a number beyond double,
    // one that fits double but exceeds the float maximum of about 3.4e38, and one above the
    // largest 32-bit int, 2147483647. The first two show that money must not become 4 before the
    // whole text has been accepted.
    for (const char* text : {"{\"_money\": 4.0, \"_currentLevel\": \"nine\"}", "{\"_money\": 4.0,", "{\"_money\": 1e400}",
                             "{\"_lastLevelReward\": 3.5e38}", "{\"_currentLevel\": 2147483648}"}) {
        SCOPED_TRACE(text);
        WriteFile(text);
        try {
            store.LoadFromFile();
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("perstData.txt"), std::string::npos) << e.what();
        }
        // The store is shared by all rounds, so a value leaked by one bad text would also show in
        // the next ones.
        EXPECT_EQ(store.Money(), 1.5f);
        EXPECT_EQ(store.CurrentLevel(), 3);
    }
}

TEST(PersistentDataStorage, LookupNeedsExactlyOneAsset) {
    Testing::World world({.registerTypes = RegisterAll});
    // Zero has to come first: both rounds share one world, and the assets loaded in the second
    // round stay in it.
    for (int count : {0, 2}) {
        SCOPED_TRACE(count);
        if (count == 2) {
            world.LoadAssetJson(R"({"type": "PersistentDataStorage", "name": "P"})");
            world.LoadAssetJson(R"({"type": "PersistentDataStorage", "name": "Q"})");
        }
        try {
            PersistentDataStorage::Instance();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Having none and having two must give the same message.
            EXPECT_STREQ(e.what(), TheGame::Exceptions::PersistentDataStorageMustBeUnique);
        }
    }
}
