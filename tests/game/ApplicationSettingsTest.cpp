/*
 * Checks the game's settings asset: the real content holds one along with complete UI texts, a
 * change to the demo property notifies and is saved, the save file is read on first use, and
 * Instance() answers for its own class only. GameWorld prepares the options with the game's types
 * and, on request, the real content folder. Tests without that folder load a hand-written asset,
 * which must happen before Instance() is used.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/AssetDatabase.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "framework/Localization.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "game/ApplicationSettings.h"
#include "game/Register.h"

using TheGame::ApplicationSettings;

namespace {
Engine::Testing::WorldOptions GameWorld(bool withContent) {
    Engine::Testing::WorldOptions o;
    o.registerTypes = [](Engine::Registry& r) {
        Varrow::Register(r);
        TheGame::Register(r);
    };
    if (withContent) o.contentDir = Engine::Testing::ContentDir();
    return o;
}
}  // namespace

TEST(ApplicationSettings, ContentHoldsOneSettingsAssetAndCompleteUiTexts) {
    Engine::Testing::World world(GameWorld(true));
    // A first start takes the device's language: make it English whatever the locale.
    Engine::Device::SetLanguageOverride(Engine::SystemLanguage::English);
    world.Start();
    // The language has been taken during Start(), so the override can end here and does not reach
    // later tests.
    Engine::Device::SetLanguageOverride(std::nullopt);
    ApplicationSettings* settings = ApplicationSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->MasterVolume(), 0.55f);
    EXPECT_EQ(settings->Language(), Varrow::Languages::EN);

    auto* texts = world.GetRuntime().Assets().Find<Varrow::Localization>("UITexts");
    ASSERT_NE(texts, nullptr);
    const auto before = texts->Entries().size();
    // Adds the entries that are absent, so an unchanged count means that none were.
    texts->RestoreMissingEntries();
    EXPECT_EQ(texts->Entries().size(), before) << "every key has all seven languages";
    // The count alone would let an entry with an empty text pass.
    for (const auto& e : texts->Entries()) EXPECT_FALSE(e.Value.empty()) << e.Key << " " << int(e.Language);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(ApplicationSettings, GameSettingIsSavedLastAndNotifies) {
    Engine::Testing::World world(GameWorld(false));
    world.LoadAssetJson(R"({"type": "ApplicationSettings", "name": "S", "fields": {"_appID": "id"}})");
    ApplicationSettings& s = *ApplicationSettings::Instance();
    std::vector<std::pair<float, float>> seen;
    auto sub = s.OnDemoPropertyChange.Subscribe([&](float o, float n) { seen.emplace_back(o, n); });
    s.SetDemoProperty(0.25f);
    s.SetDemoProperty(0.25f);
    // The second call sets the value already held and raises no event, so two calls leave one
    // pair: old 0, new 0.25.
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{0.0f, 0.25f}}));

    s.SaveToFile(true);
    const std::string text = Varrow::SaveFile::ReadText(s.FileFullPath());
    // Pins _demoProperty as the last field, straight after _language. 0.25 is exact in binary and
    // prints without extra digits.
    EXPECT_TRUE(text.ends_with(R"("_language":0,"_demoProperty":0.25})")) << text;
}

TEST(ApplicationSettings, GameSettingReadsTheFileOnFirstUse) {
    Engine::Testing::World world(GameWorld(false));
    world.LoadAssetJson(R"({"type": "ApplicationSettings", "name": "S"})");
    ApplicationSettings& s = *ApplicationSettings::Instance();
    // Written after the asset is loaded but before a property is read, so DemoProperty() itself
    // must trigger the reading that yields 1.5. A file with a single field is enough.
    Varrow::SaveFile::WriteAtomic(s.FileFullPath(), R"({"_demoProperty": 1.5})");
    EXPECT_EQ(s.DemoProperty(), 1.5f);
    EXPECT_TRUE(s.IsLoaded());
}

TEST(ApplicationSettings, InstanceIsNullForAnotherSettingsClass) {
    Engine::Testing::World world(GameWorld(false));
    world.LoadAssetJson(R"({"type": "ApplicationSettingsBase", "name": "S"})");
    EXPECT_EQ(ApplicationSettings::Instance(), nullptr);
    // The base class does find the asset, so the null above comes from its type and not from a
    // missing asset.
    EXPECT_EQ(Varrow::ApplicationSettingsBase::Instance().Name(), "S");
}
