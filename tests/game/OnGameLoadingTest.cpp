/*
 * Starts the game without a scene and checks what its loading hook leaves behind: the two stores,
 * their files, the frame rate and a vibration. A Startup sets the device language, a test may put
 * files in the data folder, and only then does world.Start() run the hook. Without settings.txt it
 * is a first start, which takes the device language and writes files; otherwise the files are
 * loaded. A frame rate of 30 and a single vibration serve throughout as the sign that the hook
 * reached its end.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "game/OnGameLoading.h"
#include "game/PersistentDataStorage.h"
#include "game/Register.h"

using namespace Engine;
using TheGame::PersistentDataStorage;
using Varrow::ApplicationSettingsBase;
using Varrow::Languages;

namespace {

// A start of the game with the content's assets, on a device set to `language`,
// with the given files already in the data folder. No scene is loaded.
struct Startup {
    Testing::World world;

    explicit Startup(SystemLanguage language)
        : world({.registerTypes =
                     [](Registry& r) {
                         Varrow::Register(r);
                         TheGame::Register(r);
                     },
                 .contentDir = Testing::ContentDir()}) {
        // Set before Start(), which is when the hook reads the language.
        Device::SetLanguageOverride(language);
    }
    // The override is not part of the world, so it is cleared here to keep it from reaching later
    // tests.
    ~Startup() { Device::SetLanguageOverride(std::nullopt); }

    std::filesystem::path Path(const std::string& name) const { return world.DataDir() / name; }
    // Uses the same writer as the hook that the last test replaces, so a hook left in place would
    // make this throw too.
    void Write(const std::string& name, const std::string& bytes) { Varrow::SaveFile::WriteAtomic(Path(name), bytes); }
    // A file that does not exist reads as an empty string, so a comparison fails instead of
    // throwing. Binary mode keeps the bytes exact, including the mark at the start.
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    ApplicationSettingsBase& Settings() { return ApplicationSettingsBase::Instance(); }
    PersistentDataStorage& Progress() { return PersistentDataStorage::Instance(); }
    std::size_t Vibrations() { return world.GetRuntime().GetService<HapticsService>().recorder.Calls("Vibrate").size(); }
};

// The UTF-8 byte order mark. Files written by the game begin with it, but loading works with or
// without it, as the later start shows.
const std::string Bom = "\xEF\xBB\xBF";

}  // namespace

TEST(OnGameLoading, FirstStartTakesTheDeviceLanguageAndWritesBothFilesCompact) {
    // Several device languages share one game language: Ukrainian and Belarusian get RU, and all
    // three Chinese values get ZH. Japanese and Unknown have no counterpart and fall back to EN.
    struct Case {
        SystemLanguage device;
        Languages language;
    } cases[] = {
        {SystemLanguage::Ukrainian, Languages::RU},   {SystemLanguage::Belarusian, Languages::RU},
        {SystemLanguage::Russian, Languages::RU},     {SystemLanguage::ChineseTraditional, Languages::ZH},
        {SystemLanguage::ChineseSimplified, Languages::ZH}, {SystemLanguage::Chinese, Languages::ZH},
        {SystemLanguage::French, Languages::FR},      {SystemLanguage::German, Languages::DE},
        {SystemLanguage::Portuguese, Languages::PT},  {SystemLanguage::Spanish, Languages::ES},
        {SystemLanguage::Japanese, Languages::EN},    {SystemLanguage::English, Languages::EN},
        {SystemLanguage::Unknown, Languages::EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.device));
        // A new Startup for each case, because a settings.txt left by the case before would turn
        // this into a later start.
        Startup s(c.device);
        s.world.Start();
        EXPECT_EQ(s.Settings().Language(), c.language);
        EXPECT_TRUE(s.Settings().IsLoaded());
        EXPECT_FALSE(s.Settings().AppID().empty());

        const std::string settings = s.Read("settings.txt");
        // The ID is not known in advance, so the text is compared with the one the store holds. It
        // also has to be the first key.
        ASSERT_TRUE(settings.starts_with(Bom + "{\"_appID\":\"" + s.Settings().AppID() + "\",")) << settings;
        // The language is stored as the enum's number, not its name.
        EXPECT_NE(settings.find(fmt::format("\"_language\":{},", int(c.language))), std::string::npos) << settings;
        EXPECT_EQ(settings.find_first_of(" \n"), std::string::npos) << "compact";
        EXPECT_EQ(s.Read("perstData.txt"), Bom + R"({"_currentLevel":0,"_money":0.0,"_lastLevelReward":0.0})");
        EXPECT_EQ(Application::TargetFrameRate(), 30);
        EXPECT_EQ(s.Vibrations(), 1u);
        EXPECT_TRUE(s.world.Errors().empty());
    }
}

TEST(OnGameLoading, LaterStartIgnoresTheDeviceLanguageAndLoadsBothFiles) {
    Startup s(SystemLanguage::Russian);
    // Language 4 is DE, which differs from the RU that the Russian device would give. The spaces
    // matter as well: the game writes compact JSON, so a rewritten file would no longer match.
    const std::string settings = Bom + R"({"_appID": "abc", "_language": 4, "_masterVolume": 0.25})";
    s.Write("settings.txt", settings);
    s.Write("perstData.txt", R"({"_currentLevel": 6, "_money": 3.5})");
    s.world.Start();
    EXPECT_TRUE(s.Settings().IsLoaded());
    EXPECT_EQ(s.Settings().Language(), Languages::DE);
    EXPECT_EQ(s.Settings().MasterVolume(), 0.25f);
    EXPECT_EQ(s.Progress().CurrentLevel(), 6);
    EXPECT_EQ(s.Progress().Money(), 3.5f);
    EXPECT_EQ(s.Read("settings.txt"), settings) << "nothing is written";
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(s.Vibrations(), 1u);
}

TEST(OnGameLoading, FirstStartKeepsAnExistingProgressFile) {
    Startup s(SystemLanguage::German);
    // Only the settings are absent, which is enough to make this a first start. The space after
    // the colon would be lost if the progress were written again.
    const std::string progress = R"({"_currentLevel": 9})";
    s.Write("perstData.txt", progress);
    s.world.Start();
    EXPECT_EQ(s.Progress().CurrentLevel(), 9) << "deleting the settings does not erase the progress";
    EXPECT_EQ(s.Read("perstData.txt"), progress);
    EXPECT_NE(s.Read("settings.txt").find("\"_language\":4,"), std::string::npos);
}

TEST(OnGameLoading, DamagedFileIsSetAsideAndTheStartGoesOnWithTheAssetsValues) {
    // Broken JSON, a number beyond a double, numbers beyond a float.
    for (const std::string damaged : {"{\"_language\": 3, \"_currentLevel\": 5,", "{\"_language\": 1e400, \"_currentLevel\": 1e400}",
                                      "{\"_masterVolume\": 3.5e38, \"_money\": 1e39}"})
    for (const char* file : {"settings.txt", "perstData.txt"}) {
        SCOPED_TRACE(file + (": " + damaged));
        Startup s(SystemLanguage::Spanish);
        const bool settingsDamaged = std::string(file) == "settings.txt";
        // The intact file holds values unlike the defaults, language 6 (FR) or level 7, so a store
        // that was not loaded is noticed.
        s.Write("settings.txt", settingsDamaged ? damaged : R"({"_appID": "abc", "_language": 6})");
        s.Write("perstData.txt", settingsDamaged ? R"({"_currentLevel": 7})" : damaged);
        s.world.Start();

        const auto errors = s.world.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(s.Path(file).string() + ".bad"), std::string::npos) << errors[0];
        EXPECT_EQ(s.Read(std::string(file) + ".bad"), damaged) << "the damaged file is kept";
        // No replacement is written. Damaged settings do not count as a first start, so the
        // language below is the asset's EN and not the device's Spanish.
        EXPECT_FALSE(std::filesystem::exists(s.Path(file)));
        // The damaged store keeps the asset's values, the other one is loaded.
        EXPECT_EQ(s.Settings().Language(), settingsDamaged ? Languages::EN : Languages::FR);
        // The broken text has level 5 before the point where it breaks off; getting 0 shows that
        // nothing was taken from it.
        EXPECT_EQ(s.Progress().CurrentLevel(), settingsDamaged ? 7 : 0);
        EXPECT_EQ(Application::TargetFrameRate(), 30) << "the hook went on";
        EXPECT_EQ(s.Vibrations(), 1u);
        // Asked again after the stores were used above, since a read that tried the file once more
        // could add a second error.
        EXPECT_EQ(s.world.Errors().size(), 1u) << "later reads do not fail again";
    }
}

TEST(OnGameLoading, WhatIsNotARegularFileIsSetAsideAndAnEarlierCopyIsKept) {
    Startup s(SystemLanguage::English);
    // With settings present this is a later start, so the progress file is opened for loading and
    // not written.
    s.Write("settings.txt", R"({"_appID": "abc"})");
    ASSERT_EQ(::mkfifo(s.Path("perstData.txt").c_str(), 0644), 0);  // would block the start for ever
    s.Write("perstData.txt.bad", "earlier");
    s.world.Start();
    const auto errors = s.world.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("set aside as " + s.Path("perstData.txt.bad").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("it is not a regular file"), std::string::npos) << errors[0];
    // The pipe itself was renamed; its contents were never read or copied.
    EXPECT_EQ(std::filesystem::status(s.Path("perstData.txt.bad")).type(), std::filesystem::file_type::fifo);
    // The newest file always gets the plain .bad name here, and the copy that held it moves on to
    // .bad.2.
    EXPECT_EQ(s.Read("perstData.txt.bad.2"), "earlier");
    EXPECT_EQ(Application::TargetFrameRate(), 30) << "the hook went on";
}

TEST(OnGameLoading, FailedFirstWriteEndsTheStart) {
    Startup s(SystemLanguage::English);
    // Throws once the data is ready but before the rename that would put the file under its real
    // name.
    Varrow::SaveFile::SetBeforeRenameHook([](const std::filesystem::path&) { throw Varrow::SaveFileError("x", "write", "disk full"); });
    EXPECT_THROW(s.world.Start(), Varrow::SaveFileError);
    // The hook belongs to SaveFile and not to this world, so it has to be removed or later tests
    // could not write their files.
    Varrow::SaveFile::SetBeforeRenameHook(nullptr);
    EXPECT_FALSE(std::filesystem::exists(s.Path("settings.txt")));
    EXPECT_FALSE(std::filesystem::exists(s.Path("perstData.txt")));
    // The exception leaves the hook before the frame rate and the vibration. This relies on the 30
    // set by earlier tests not carrying over into a new world.
    EXPECT_NE(Application::TargetFrameRate(), 30);
    EXPECT_EQ(s.Vibrations(), 0u);
}
