/*
 * Tests the settings store through its setters, its notifications and the JSON file it keeps. A
 * Store holds a world with one settings asset and starts without a file; a Recorder turns the
 * store's notifications into lines of text, so one list comparison checks which fired, in what
 * order and with what values. The store loads lazily: a getter or the first save reads the file,
 * while a setter does not. A value set before the first load can therefore be replaced by the one
 * in the file, and several tests depend on that order.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/platform/SystemInfo.h"
#include "engine/testing/World.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/DataAssetSingleton.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"

using Varrow::ApplicationSettingsBase;
using Varrow::InputType;
using Varrow::Languages;
using S = Varrow::ApplicationSettingsBase;

namespace {

// Registers the framework's types with the world, which lets the JSON assets below name
// "ApplicationSettingsBase" as their type.
Engine::Testing::WorldOptions FrameworkWorld() {
    return {.registerTypes = [](Engine::Registry& r) { Varrow::Register(r); }};
}

// A world holding one settings asset with the defaults of a new asset.
struct Store {
    // Has to be declared before s: members are initialised in this order, and s refers to an asset
    // that this world loads.
    Engine::Testing::World world{FrameworkWorld()};
    // The JSON gives no settings, so the fields keep their defaults. The cast to a reference
    // throws if the asset is of another type.
    ApplicationSettingsBase& s = dynamic_cast<ApplicationSettingsBase&>(
        world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "Settings"})"));

    std::string Path() const { return s.FileFullPath(); }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the store reads it. Binary mode keeps them exactly as given.
    void WriteFile(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
    // Nothing but the settings file (or what stands in its place) in the folder.
    bool AloneInItsFolder() const {
        // A default-constructed iterator marks the end, so this counts the folder's direct
        // entries, subfolders included.
        return std::distance(std::filesystem::directory_iterator(world.DataDir()), {}) == 1 &&
               std::filesystem::exists(Path());
    }
    std::string FileBytes() const {
        // Binary mode again, so the byte-order mark and line ends are compared as they were
        // written.
        std::ifstream in(Path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// Records every notification of the store as one text each.
struct Recorder {
    std::vector<std::string> calls;
    // Declared after calls and so destroyed first, before the list that the callbacks write to.
    // The callbacks capture this, so a Recorder must stay where it was built.
    std::vector<Engine::ScopedSubscription> subs;

    template <class V>
    void Typed(const char* name, Engine::Notification<V, V>& n) {
        subs.emplace_back(n.Subscribe([this, name](V o, V v) {
            std::ostringstream line;
            // Enums and floats both go through float, so one format serves all:
            // InputType::Controller prints as 2 and the lowest volume as 0.0001.
            line << name << " " << +static_cast<float>(o) << "->" << +static_cast<float>(v);
            calls.push_back(line.str());
        }));
    }
    void Plain(const char* name, Engine::Notification<>& n) {
        subs.emplace_back(n.Subscribe([this, name] { calls.push_back(name); }));
    }
    // Records only from its construction on, so tests build it after any set-up whose
    // notifications they don't want to see.
    explicit Recorder(ApplicationSettingsBase& s) {
        Plain("Loaded", s.OnLoaded);
        Typed("CurrentInputType", s.OnCurrentInputTypeChange);
        Typed("MouseSensitivity", s.OnMouseSensitivityChange);
        Typed("ControllerSensitivity", s.OnControllerSensitivityChange);
        Typed("MasterVolume", s.OnMasterVolumeChange);
        Typed("MusicVolume", s.OnMusicVolumeChange);
        Typed("SfxVolume", s.OnSfxVolumeChange);
        Typed("VoiceVolume", s.OnVoiceVolumeChange);
        Plain("ShowFps", s.OnShowFpsChange);
        Plain("AnimMenus", s.OnAnimMenusChange);
        Plain("PostProcessing", s.OnPostProcessingChange);
        Typed("Language", s.OnLanguageChange);
    }
};

using Calls = std::vector<std::string>;

// The UTF-8 byte-order mark, with which the store begins the files it writes. Loading accepts
// files with it and without it.
const std::string kBom = "\xEF\xBB\xBF";

}  // namespace

TEST(ApplicationSettingsBase, VolumesAreClampedAndEqualWritesDoNothing) {
    struct Case {
        const char* name;
        // Pointers to members let one body test the setter and getter of each volume.
        void (S::*set)(float);
        float (S::*get)();
    };
    for (const Case& c : {Case{"MasterVolume", &S::SetMasterVolume, &S::MasterVolume},
                          Case{"MusicVolume", &S::SetMusicVolume, &S::MusicVolume},
                          Case{"SfxVolume", &S::SetSfxVolume, &S::SfxVolume},
                          Case{"VoiceVolume", &S::SetVoiceVolume, &S::VoiceVolume}}) {
        SCOPED_TRACE(c.name);
        Store store;
        Recorder rec(store.s);
        (store.s.*c.set)(0.0f);
        EXPECT_EQ((store.s.*c.get)(), S::AudioMin);
        (store.s.*c.set)(0.0f);
        (store.s.*c.set)(1.5f);
        EXPECT_EQ((store.s.*c.get)(), S::AudioMax);
        (store.s.*c.set)(1.0f);
        const std::string n = c.name;
        // Four writes give two notifications because the comparison comes after the clamping. The
        // second 0 becomes 0.0001 again and the 1.0 meets the 1 that 1.5 was cut to, so neither
        // counts as a change.
        EXPECT_EQ(rec.calls, (Calls{n + " 0.55->0.0001", n + " 0.0001->1"}));
    }
}

TEST(ApplicationSettingsBase, SettersStoreAnyValueThenNotifyOnce) {
    Store store;
    ApplicationSettingsBase& s = store.s;
    Recorder rec(s);
    float seenInListener = 0;
    // Reads the setting back from inside the notification, which shows that the new value is
    // stored before listeners are called. The subscription is kept in sub so that it lasts through
    // the test.
    auto sub = s.OnMouseSensitivityChange.Subscribe([&](float, float) { seenInListener = s.MouseSensitivity(); });

    s.SetMouseSensitivity(-3.0f);
    s.SetControllerSensitivity(7.5f);
    s.SetCurrentInputType(InputType::Controller);
    s.SetLanguage(Languages(42));  // no membership test
    s.SetShowFps(false);
    s.SetAnimMenus(false);
    s.SetPostProcessing(false);
    // Writes of the current values: nothing is notified.
    s.SetMouseSensitivity(-3.0f);
    s.SetCurrentInputType(InputType::Controller);
    s.SetLanguage(Languages(42));
    s.SetShowFps(false);
    s.SetAnimMenus(false);
    s.SetPostProcessing(false);

    EXPECT_EQ(seenInListener, -3.0f);
    EXPECT_EQ(s.MouseSensitivity(), -3.0f);
    EXPECT_EQ(int(s.Language()), 42);
    // The order is that of the setter calls. The three switches appear by name alone because their
    // notifications carry no values.
    EXPECT_EQ(rec.calls, (Calls{"MouseSensitivity 1->-3", "ControllerSensitivity 1->7.5", "CurrentInputType 0->2",
                                "Language 0->42", "ShowFps", "AnimMenus", "PostProcessing"}));
}

TEST(ApplicationSettingsBase, SelectNextLanguageWrapsAfterTheLast) {
    Store store;
    Recorder rec(store.s);
    // The languages are numbered 0 to 6, so seven steps pass through each of them and end where
    // they began.
    for (int i = 0; i < 7; ++i) store.s.SelectNextLanguage();
    EXPECT_EQ(store.s.Language(), Languages::EN);
    EXPECT_EQ(rec.calls, (Calls{"Language 0->1", "Language 1->2", "Language 2->3", "Language 3->4", "Language 4->5",
                                "Language 5->6", "Language 6->0"}));
    store.s.SetLanguage(Languages(42));
    // 42 lies past the last language, and the step from there goes to the first one, not to 43.
    store.s.SelectNextLanguage();
    EXPECT_EQ(store.s.Language(), Languages::EN);
}

TEST(ApplicationSettingsBase, EveryGetterAndSelectNextLanguageReadTheFileOnFirstUse) {
    // Each value differs from the asset's default, so a getter that skipped the file would be
    // caught. The volumes also differ from one another, which would expose a getter reading the
    // wrong field.
    const std::string file = R"({"_appID": "from file", "_currentInputType": 2, "_mouseSensitivity": 2.5,
        "_controllerSensitivity": 3.5, "_masterVolume": 0.125, "_musicVolume": 0.25, "_sfxVolume": 0.375,
        "_voiceVolume": 0.5, "_showFps": false, "_animMenus": false, "_postProcessing": false, "_language": 3})";
    auto text = [](auto v) { return fmt::format("{}", v); };
    const std::pair<const char*, std::function<std::string(S&)>> reads[] = {
        {"AppID", [](S& s) { return s.AppID(); }},
        {"CurrentInputType", [&](S& s) { return text(int(s.CurrentInputType())); }},
        {"MouseSensitivity", [&](S& s) { return text(s.MouseSensitivity()); }},
        {"ControllerSensitivity", [&](S& s) { return text(s.ControllerSensitivity()); }},
        {"MasterVolume", [&](S& s) { return text(s.MasterVolume()); }},
        {"MusicVolume", [&](S& s) { return text(s.MusicVolume()); }},
        {"SfxVolume", [&](S& s) { return text(s.SfxVolume()); }},
        {"VoiceVolume", [&](S& s) { return text(s.VoiceVolume()); }},
        {"ShowFps", [&](S& s) { return text(s.ShowFps()); }},
        {"AnimMenus", [&](S& s) { return text(s.AnimMenus()); }},
        {"PostProcessing", [&](S& s) { return text(s.PostProcessing()); }},
        {"Language", [&](S& s) { return text(int(s.Language())); }},
        {"SelectNextLanguage", [&](S& s) {
             s.SelectNextLanguage();  // from the file's ES, not the asset's EN
             return text(int(s.Language()));
         }},
    };
    // Matched to reads by index, so an entry added to one list needs its partner at the same place
    // in the other. The last one is the file's language 3 moved on to 4.
    const char* expected[] = {"from file", "2", "2.5", "3.5", "0.125", "0.25", "0.375", "0.5", "false", "false", "false", "3", "4"};
    for (std::size_t i = 0; i < std::size(reads); ++i) {
        SCOPED_TRACE(reads[i].first);
        // A new store for each read, because the first getter to run loads the file and would hide
        // a later one that doesn't.
        Store store;
        store.WriteFile(file);
        // Asking IsLoaded does not itself trigger a load.
        ASSERT_FALSE(store.s.IsLoaded());
        EXPECT_EQ(reads[i].second(store.s), expected[i]);
        EXPECT_TRUE(store.s.IsLoaded());
    }
}

TEST(ApplicationSettingsBase, FirstLoadAndIsLoadedFollowTheFile) {
    Store store;
    Recorder rec(store.s);
    // Follows the presence of the file, not of loaded values: it is true before the save and false
    // after it, although nothing has been loaded by then.
    EXPECT_TRUE(store.s.FirstLoad());
    EXPECT_FALSE(store.s.LoadFromFile());
    store.s.SaveToFile(true);
    EXPECT_FALSE(store.s.FirstLoad());
    EXPECT_FALSE(store.s.IsLoaded()) << "saving does not mark the store loaded";
    EXPECT_TRUE(store.s.LoadFromFile());
    EXPECT_TRUE(store.s.LoadFromFile());
    EXPECT_TRUE(store.s.IsLoaded());
    // One entry for each load that succeeded. The load without a file returned false and notified
    // nobody.
    EXPECT_EQ(rec.calls, (Calls{"Loaded", "Loaded"}));
    EXPECT_EQ(store.s.FileFullPath(), (store.world.DataDir() / "settings.txt").string());
}

TEST(ApplicationSettingsBase, FirstSaveReadsTheFileOverValuesSetBeforeLoading) {
    Store store;
    store.WriteFile(R"({"_masterVolume": 0.3})");
    store.s.SetMasterVolume(0.9f);
    Recorder rec(store.s);
    // The store is not loaded yet, so the save reads the file first: 0.3 replaces the 0.9 set
    // above and is written back. Code that wants its own value kept has to load before it sets.
    store.s.SaveToFile(true);
    EXPECT_EQ(store.s.MasterVolume(), 0.3f);
    EXPECT_NE(store.FileBytes().find(R"("_masterVolume":0.3,)"), std::string::npos);
    // The load changed the volume from 0.9 to 0.3, yet only OnLoaded tells of it. Listeners that
    // show a value need that notification as well as the one for the value.
    EXPECT_EQ(rec.calls, (Calls{"Loaded"}));
}

TEST(ApplicationSettingsBase, LoadOverwritesOnlyPresentKeysAsWritten) {
    Store store;
    // No byte-order mark, unknown keys, a key of a field that is not saved.
    store.WriteFile(R"({"_language": 3, "_masterVolume": 5.0, "_unknown": [1, 2], "_isLoaded": "no"})");
    Recorder rec(store.s);
    ASSERT_TRUE(store.s.LoadFromFile());
    EXPECT_EQ(store.s.Language(), Languages::ES);
    EXPECT_EQ(store.s.MasterVolume(), 5.0f) << "values from the file are not clamped";
    // Keys absent from the file leave their fields at the asset's defaults.
    EXPECT_EQ(store.s.MusicVolume(), 0.55f);
    EXPECT_EQ(store.s.MouseSensitivity(), 1.0f);
    EXPECT_TRUE(store.s.ShowFps());
    EXPECT_EQ(rec.calls, (Calls{"Loaded"}));
    // The 5 is clamped to 1 before it is compared with the stored 5, so writing the number already
    // held still changes the value and notifies.
    store.s.SetMasterVolume(5.0f);
    EXPECT_EQ(store.s.MasterVolume(), 1.0f);
    EXPECT_EQ(rec.calls.back(), "MasterVolume 5->1");
}

TEST(ApplicationSettingsBase, FileFormsAreExactBytes) {
    Store store;
    // Supplies an id so that the expected bytes don't depend on the device, as a generated one
    // would.
    store.WriteFile(kBom + R"({"_appID": "fixed-id"})");
    store.s.SaveToFile(true);
    // The whole file is compared, so the order of the keys, the missing spaces and the 1.0 for a
    // whole float are all part of the form.
    EXPECT_EQ(store.FileBytes(),
              kBom +
                  R"({"_appID":"fixed-id","_currentInputType":0,"_mouseSensitivity":1.0,"_controllerSensitivity":1.0,)"
                  R"("_masterVolume":0.55,"_musicVolume":0.55,"_sfxVolume":0.55,"_voiceVolume":0.55,"_showFps":true,)"
                  R"("_animMenus":true,"_postProcessing":true,"_language":0})");
    // The readable form has the same mark and key order, with an indent of four spaces, a space
    // after each colon and no line end after the last brace.
    store.s.SaveToFile(false);
    EXPECT_EQ(store.FileBytes(), kBom + R"({
    "_appID": "fixed-id",
    "_currentInputType": 0,
    "_mouseSensitivity": 1.0,
    "_controllerSensitivity": 1.0,
    "_masterVolume": 0.55,
    "_musicVolume": 0.55,
    "_sfxVolume": 0.55,
    "_voiceVolume": 0.55,
    "_showFps": true,
    "_animMenus": true,
    "_postProcessing": true,
    "_language": 0
})");
}

TEST(ApplicationSettingsBase, BothFormsRoundTripEveryValue) {
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed);
        Store store;
        ApplicationSettingsBase& s = store.s;
        s.SetCurrentInputType(InputType::Touchscreen);
        s.SetMouseSensitivity(-3.0f);
        s.SetControllerSensitivity(0.1f);
        // Stored as AudioMin, so that is the value saved and the one expected after loading.
        s.SetMasterVolume(0.0f);
        s.SetMusicVolume(0.3f);
        // A third has no exact decimal form, so this checks that the digits written are enough to
        // give the same float back.
        s.SetSfxVolume(1.0f / 3.0f);
        s.SetVoiceVolume(0.7f);
        s.SetShowFps(false);
        s.SetAnimMenus(false);
        s.SetPostProcessing(false);
        s.SetLanguage(Languages::PT);
        // There is no file yet, so this first save has nothing to read and keeps the values just
        // set.
        s.SaveToFile(compressed);
        // Widened to a double, 0.1f would print as 0.10000000149, which the second search would
        // find.
        EXPECT_NE(store.FileBytes().find("0.1"), std::string::npos);
        EXPECT_EQ(store.FileBytes().find("0.10000"), std::string::npos) << "floats are written in their shortest form";

        // Overwrites each setting with a different value, so the checks after the load can pass
        // only on what the file held.
        s.SetCurrentInputType(InputType::Undefined);
        s.SetMouseSensitivity(1.0f);
        s.SetControllerSensitivity(1.0f);
        s.SetMasterVolume(0.5f);
        s.SetMusicVolume(0.5f);
        s.SetSfxVolume(0.5f);
        s.SetVoiceVolume(0.5f);
        s.SetShowFps(true);
        s.SetAnimMenus(true);
        s.SetPostProcessing(true);
        s.SetLanguage(Languages::EN);
        ASSERT_TRUE(s.LoadFromFile());
        EXPECT_EQ(s.CurrentInputType(), InputType::Touchscreen);
        EXPECT_EQ(s.MouseSensitivity(), -3.0f);
        EXPECT_EQ(s.ControllerSensitivity(), 0.1f);
        EXPECT_EQ(s.MasterVolume(), S::AudioMin);
        EXPECT_EQ(s.MusicVolume(), 0.3f);
        EXPECT_EQ(s.SfxVolume(), 1.0f / 3.0f);
        EXPECT_EQ(s.VoiceVolume(), 0.7f);
        EXPECT_FALSE(s.ShowFps());
        EXPECT_FALSE(s.AnimMenus());
        EXPECT_FALSE(s.PostProcessing());
        EXPECT_EQ(s.Language(), Languages::PT);
    }
}

TEST(ApplicationSettingsBase, BlankAppIdIsReplacedOnSaveAndAnotherIsKept) {
    const Engine::RuntimePlatform android = Engine::RuntimePlatform::Android;
    // Fixes the platform part of the expected id, whatever machine runs the test. The override
    // applies beyond this test and has to be cleared at the end.
    Engine::Application::SetPlatformOverride(&android);
    const std::string expected = Engine::SystemInfo::DeviceUniqueIdentifier() + ":Android";
    // The escapes are the ideographic space and the no-break space, which a test for ASCII blanks
    // alone would take for a real id.
    for (const char* blank : {"   ", "\u3000\u00a0"}) {  // also Unicode spaces only
        SCOPED_TRACE(blank);
        Store store;
        store.WriteFile(std::string(R"({"_appID": ")") + blank + "\"}");
        // This save is also the store's first load, so the blank id from the file is read before
        // it is replaced.
        store.s.SaveToFile(true);
        EXPECT_EQ(store.s.AppID(), expected);
        EXPECT_NE(store.FileBytes().find("\"_appID\":\"" + expected + "\""), std::string::npos);
    }
    {
        Store store;
        // The part after the colon does not match the platform in force, but only a blank id is
        // replaced.
        store.WriteFile(R"({"_appID": "kept:Other"})");
        store.s.SaveToFile(false);
        EXPECT_EQ(store.s.AppID(), "kept:Other");
        EXPECT_NE(store.FileBytes().find("\"_appID\": \"kept:Other\""), std::string::npos);
    }
    // The checks above are EXPECTs, which do not return from the test when they fail, so this
    // reset is still reached.
    Engine::Application::SetPlatformOverride(nullptr);
}

TEST(ApplicationSettingsBase, InstanceNeedsExactlyOneSettingsAsset) {
    const std::string message = "There cannot be more or less than single ApplicationSettings asset. Something went wrong...";
    // The message is the fixed one; the detail names the asset files found.
    auto expectRaised = [&](const std::string& detail) {
        try {
            ApplicationSettingsBase::Instance();
            // Reached only when Instance() returns. It records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no exception";
        } catch (const Varrow::DataAssetSingletonError& e) {
            EXPECT_EQ(e.what(), message);
            EXPECT_EQ(e.Detail(), detail);
        }
    };
    {
        // Instance() takes no world as an argument, so each case builds its world in a block of
        // its own and lets it go before the next begins.
        Engine::Testing::World world(FrameworkWorld());
        expectRaised("none was loaded");
        EXPECT_THROW(world.Start(), std::runtime_error) << "the start-up lookup reports it";
    }
    {
        Engine::Testing::World world(FrameworkWorld());
        const auto dir = world.DataDir() / "content";
        std::filesystem::create_directories(dir / "assets");
        std::ofstream(dir / "assets" / "a.json") << R"({"type": "ApplicationSettingsBase", "name": "A"})";
        std::ofstream(dir / "assets" / "b.json") << R"({"type": "ApplicationSettingsBase", "name": "B"})";
        Engine::ContentLoader::LoadAssets(world.GetRuntime(), dir);
        world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "C"})");
        // The two files come first, then the asset loaded from a string, which has no path and is
        // listed as <test asset>.
        const std::string found = "found 3: " + (dir / "assets" / "a.json").string() + ", " +
                                  (dir / "assets" / "b.json").string() + ", <test asset>";
        expectRaised(found);
        // Asked twice to show that a failed lookup leaves nothing behind that would change the
        // next answer.
        expectRaised(found);
    }
    Store store;
    // With exactly one asset, the lookup returns that very object, and starting the world raises
    // nothing.
    EXPECT_EQ(&ApplicationSettingsBase::Instance(), &store.s);
    store.world.Start();
}

TEST(ApplicationSettingsBase, DamagedFileRaisesOneErrorAndChangesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // The last column is a fragment of the error text, with the path of the offending key where
    // there is one. 3.5e38 fits a double but exceeds the largest float, about 3.4e38, while 1e400
    // exceeds even a double, so the two get different messages. The nested case has 300 arrays
    // inside the outer object, over the limit of 256.
    const std::vector<Case> cases = {
        {"not JSON", "volume = loud", "valid JSON"},
        {"empty", "", "valid JSON"},
        {"mark only", kBom, "valid JSON"},
        {"truncated", kBom + R"({"_appID":"x","_currentInputType":0,"_mouseSensi)", "valid JSON"},
        {"not an object", "[1, 2]", "a JSON object"},
        {"wrong type", R"({"_masterVolume": "loud"})", "/_masterVolume: expected a number"},
        {"bad value after a good one", R"({"_language": 3, "_showFps": "yes"})", "/_showFps: expected true or false"},
        {"bad UTF-8", "{\"_appID\": \"\xff\"}", "valid JSON"},
        {"beyond a double", R"({"_language": 1, "_masterVolume": 1e400})",
         "/_masterVolume: expected a number that a double can hold (number overflow parsing '1e400')"},
        {"beyond a float", R"({"_masterVolume": 3.5e38})", "/_masterVolume: expected a number within the range of a float"},
        {"below a float", R"({"_mouseSensitivity": -1e39})", "/_mouseSensitivity: expected a number within the range of a float"},
        {"nested too deep", R"({"_appID": "x", "other": )" + std::string(300, '[') + std::string(300, ']') + "}",
         "expected at most 256 levels of nested arrays and objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        // These values differ from the defaults, so a store that fell back to its defaults on an
        // error could be told from one left alone.
        store.WriteFile(R"({"_appID": "good", "_musicVolume": 0.25})");
        ASSERT_TRUE(store.s.LoadFromFile());
        // Held only in memory, so it also shows that a failed load does not discard unsaved
        // changes.
        store.s.SetMasterVolume(0.75f);
        store.WriteFile(c.bytes);
        Recorder rec(store.s);
        try {
            store.s.LoadFromFile();
            ADD_FAILURE() << "no exception";
        } catch (const Engine::ContentError& e) {
            // The message has to name the file as well as the reason.
            EXPECT_NE(std::string(e.what()).find(store.Path()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(store.s.AppID(), "good");
        EXPECT_EQ(store.s.MusicVolume(), 0.25f);
        EXPECT_EQ(store.s.MasterVolume(), 0.75f);
        // One case has a valid _language of 3 ahead of the bad _showFps. EN here means that the
        // whole file is checked before any field is stored.
        EXPECT_EQ(store.s.Language(), Languages::EN);
        EXPECT_TRUE(store.s.ShowFps());
        EXPECT_TRUE(rec.calls.empty());
        EXPECT_EQ(store.FileBytes(), c.bytes);
    }
    // An unloaded store refuses to save over a damaged file.
    Store store;
    store.WriteFile("{\"_language\": ");
    // The first save loads the file, and the error from that load ends the save before anything is
    // written.
    EXPECT_THROW(store.s.SaveToFile(true), Engine::ContentError);
    EXPECT_FALSE(store.s.IsLoaded());
    EXPECT_EQ(store.FileBytes(), "{\"_language\": ");
}

TEST(ApplicationSettingsBase, NonFiniteValuesAreRefusedAndTheLargestFloatsRoundTrip) {
    Store store;
    Recorder rec(store.s);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    store.s.SetMasterVolume(nan);
    // Not cut to the lowest volume: the test for a finite number comes before the clamping, so
    // infinities are refused like nan.
    store.s.SetVoiceVolume(-inf);
    store.s.SetMouseSensitivity(inf);
    store.s.SetControllerSensitivity(nan);
    EXPECT_TRUE(rec.calls.empty());
    // Each refused write reports one error to the world in place of a notification.
    ASSERT_EQ(store.world.Errors().size(), 4u);
    EXPECT_EQ(store.world.Errors()[0], "ApplicationSettings.MasterVolume: nan is not a finite number; the value stays 0.55");
    EXPECT_EQ(store.s.MasterVolume(), 0.55f);
    EXPECT_EQ(store.s.MouseSensitivity(), 1.0f);

    const float big = std::numeric_limits<float>::max();
    store.s.SetMouseSensitivity(big);
    store.s.SetControllerSensitivity(-big);
    store.s.SaveToFile(false);
    // JSON has no way to write infinity, so a null here would mean that a value had overflowed on
    // its way to the file.
    EXPECT_EQ(store.FileBytes().find("null"), std::string::npos) << store.FileBytes();
    store.s.SetMouseSensitivity(1);
    store.s.SetControllerSensitivity(1);
    ASSERT_TRUE(store.s.LoadFromFile());
    EXPECT_EQ(store.s.MouseSensitivity(), big);
    EXPECT_EQ(store.s.ControllerSensitivity(), -big);
}

TEST(ApplicationSettingsBase, SaveInterruptedBeforeTheRenameKeepsThePreviousFile) {
    Store store;
    store.s.SetMasterVolume(0.25f);
    store.s.SaveToFile(true);
    // The complete file with 0.25, which both failed saves below must leave as it is.
    const std::string before = store.FileBytes();

    // A crash between writing the new file and putting it in place.
    EXPECT_EXIT(
        {
            Varrow::SaveFile::SetBeforeRenameHook([](const std::filesystem::path&) { std::_Exit(3); });
            store.s.SetMasterVolume(0.75f);
            store.s.SaveToFile(true);
        },
        testing::ExitedWithCode(3), "");
    // The statement above ran in a child process, so here the store still holds 0.25 and no hook
    // is set. The folder is what the two processes share.
    EXPECT_EQ(store.FileBytes(), before);
    ASSERT_TRUE(store.s.LoadFromFile());
    EXPECT_EQ(store.s.MasterVolume(), 0.25f);
    // The killed save's temporary file is left; it is not yet stale.
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(store.world.DataDir()), {}); };
    // The settings file and the child's temporary file. The later counts of 2 include that
    // leftover.
    ASSERT_EQ(entries(), 2);

    // A failure there reaches the caller and leaves no temporary file behind.
    Varrow::SaveFile::SetBeforeRenameHook([](const std::filesystem::path&) { throw std::runtime_error("disk full"); });
    store.s.SetMasterVolume(0.75f);
    EXPECT_THROW(store.s.SaveToFile(false), std::runtime_error);
    // The hook is static and would make the next save throw as well, so it is cleared as soon as
    // the failure has been seen.
    Varrow::SaveFile::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(store.FileBytes(), before);
    // The child had no chance to clean up, but an exception does: this save removed its own
    // temporary file, and the count stays at 2.
    EXPECT_EQ(entries(), 2) << "no temporary file left";

    store.s.SaveToFile(true);
    EXPECT_NE(store.FileBytes().find(R"("_masterVolume":0.75)"), std::string::npos);
    EXPECT_EQ(entries(), 2) << "no temporary file left";
}

TEST(ApplicationSettingsBase, FailedWriteNamesThePathAndTheReason) {
    Store store;
    std::filesystem::create_directory(store.Path());  // a folder where the file belongs
    try {
        // The store is not loaded, so it looks for a file to read first. The folder does not stop
        // it there, and the failure comes from the write.
        store.s.SaveToFile(true);
        ADD_FAILURE() << "no exception";
    } catch (const Varrow::SaveFileError& e) {
        EXPECT_EQ(e.Path(), store.Path());
        // The wording of the reason is left open: it must not be empty and must end the message in
        // exactly this form.
        EXPECT_FALSE(e.Reason().empty());
        EXPECT_EQ(std::string(e.what()), "cannot write " + store.Path() + ": " + e.Reason());
    }
    // A failed save must not remove what stands in the file's place.
    EXPECT_TRUE(std::filesystem::is_directory(store.Path()));
    EXPECT_TRUE(store.AloneInItsFolder()) << "no temporary file left";
}
