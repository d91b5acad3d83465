/*
 * Checks which level a LevelManager builds when its scene loads, what it does to the sky, the
 * label and the saved progress, and how LevelComplete moves the counter and saves it. LevelWorld
 * writes the library, templates, skies and progress as assets first; Load() then brings in a scene
 * with a label and a manager, and the build has happened by the time it returns. The last test
 * does the same with the real content and progress read from disk.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <cstdlib>
#include <limits>

#include "engine/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "game/LevelManager.h"
#include "game/PersistentDataStorage.h"
#include "game/Register.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::LevelManager;
using TheGame::PersistentDataStorage;

namespace {

// `count` levels: template "Level<i>" (its root at z = 10 i, turned 30
// degrees) and sky "Sky<i>"; levels listed in `emptyTemplates` have none.
// The progress asset starts at `currentLevel` with 2.5 money and a reward of 3.
struct LevelWorld {
    Testing::World world{{.registerTypes = RegisterAll}};
    // Points to the asset held by `world`; set at the end of the constructor.
    PersistentDataStorage* progress = nullptr;

    explicit LevelWorld(int count, int currentLevel, std::vector<int> emptyTemplates = {}) {
        std::string levels;
        // Doubled braces are literal braces to fmt::format. For i = 2 the template is "Level2" at
        // z = 20 and its sky is "Sky2"; with 2 in `emptyTemplates` the library entry gets null for
        // the template but keeps its sky.
        for (int i = 0; i < count; ++i) {
            world.LoadTemplateJson(fmt::format(R"({{"name": "Level{}", "position": [0, 0, {}], "rotation": [0, 30, 0]}})", i, 10 * i));
            world.LoadAssetJson(fmt::format(R"({{"type": "Material", "name": "Sky{}", "fields": {{"Shader": "GradientSky"}}}})", i));
            const bool empty = std::find(emptyTemplates.begin(), emptyTemplates.end(), i) != emptyTemplates.end();
            levels += fmt::format(R"({}{{"LevelTemplate": {}, "SkyboxMaterial": {{"asset": "Sky{}"}}}})", i ? "," : "",
                                  empty ? "null" : fmt::format(R"({{"asset": "Level{}"}})", i), i);
        }
        world.LoadAssetJson(fmt::format(R"({{"type": "GameDataLibrary", "name": "Library", "fields": {{"Levels": [{}]}}}})", levels));
        // Casting to a reference makes a wrong asset type throw here instead of leaving a null
        // pointer for the tests.
        progress = &dynamic_cast<PersistentDataStorage&>(world.LoadAssetJson(fmt::format(
            R"({{"type": "PersistentDataStorage", "name": "Progress",
                "fields": {{"_currentLevel": {}, "_money": 2.5, "_lastLevelReward": 3.0}}}})", currentLevel)));
    }

    // The label starts as "-", so a test can tell a label that was never written from one showing
    // a number. Call it after the constructor has loaded the assets, since the manager reads them
    // as the scene loads.
    Scene& Load(bool specific = false, int index = 0) {
        return world.LoadSceneJson(fmt::format(R"({{"objects": [
            {{"name": "Label", "components": [{{"type": "RichTextLabel", "fields": {{"text": "-"}}}}]}},
            {{"name": "Levels", "components": [{{"type": "LevelManager", "fields": {{
                "SpecificLevel": {}, "LevelIndex": {}, "LevelNumberText": {{"component": "Label", "type": "RichTextLabel"}}}}}}]}}
        ]}})", specific, index));
    }
    std::vector<std::string> LevelRoots(Scene& scene) const {
        std::vector<std::string> out;
        // The manager's own object is called "Levels" and shares the prefix, so it is left out by
        // name.
        for (SceneObject* o : scene.RootObjects())
            if (o->Name().starts_with("Level") && o->Name() != "Levels") out.push_back(o->Name());
        return out;
    }
    std::string Label(Scene& scene) const { return scene.Find("Label")->GetComponent<RichTextLabel>()->Text(); }
    // Null both when the scene has no render settings and when their skybox is unset.
    Material* Sky(Scene& scene) const {
        RenderSettings* s = RenderSettings::Find(scene);
        return s ? s->Skybox.Get() : nullptr;
    }
    Material* SkyAsset(int i) { return world.GetRuntime().Assets().Find<Material>("Sky" + std::to_string(i)); }
};

}  // namespace

TEST(LevelManager, BuildsTheLevelOfTheCounterOrOfLevelIndexAndShowsTheCounter) {
    struct Case {
        int currentLevel;
        bool specific;
        int levelIndex;
        int built;
        const char* label;
    } cases[] = {
        {0, false, 0, 0, "1"},
        {7, false, 0, 2, "8"},   // the levels repeat in a cycle
        {3, true, 12, 2, "4"},   // LevelIndex picks the level, the label still shows the counter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("CurrentLevel {} SpecificLevel {} LevelIndex {}", c.currentLevel, c.specific, c.levelIndex));
        LevelWorld w(5, c.currentLevel);
        Scene& scene = w.Load(c.specific, c.levelIndex);
        const std::string name = "Level" + std::to_string(c.built);
        // Asserted, because the next line dereferences what Find returns for this name.
        ASSERT_EQ(w.LevelRoots(scene), std::vector<std::string>{name});
        const Transform& placed = scene.Find(name)->GetTransform();
        EXPECT_NEAR(placed.Position().z, 10.0f * float(c.built), 1e-4f) << "at the template's own position";
        EXPECT_NEAR(ToEulerDegrees(placed.Rotation()).y, 30.0f, 1e-3f) << "and rotation";
        // Compares pointers: the scene must use the library's own material and not a copy.
        EXPECT_EQ(w.Sky(scene), w.SkyAsset(c.built));
        EXPECT_EQ(w.Label(scene), c.label);
        // The fixture stored a reward of 3, so zero here shows that the build reset it.
        EXPECT_EQ(w.progress->LastLevelReward(), 0.0f) << "a built level starts without a reward";
        EXPECT_EQ(w.progress->CurrentLevel(), c.currentLevel);
        EXPECT_TRUE(w.world.Errors().empty());
    }
}

TEST(LevelManager, EmptyTemplatePlacesNothingButSetsTheSkyAndTheLabel) {
    // Counter 6 gives 6 % 5 = 1, the one level listed without a template.
    LevelWorld w(5, 6, {1});
    Scene& scene = w.Load();
    EXPECT_TRUE(w.LevelRoots(scene).empty());
    EXPECT_EQ(w.Sky(scene), w.SkyAsset(1));
    EXPECT_EQ(w.Label(scene), "7");
    EXPECT_TRUE(w.world.Errors().empty());
}

TEST(LevelManager, NoLevelsOrANegativeNumberBuildNothingAndLogOneError) {
    struct Case {
        const char* name;
        int levels;
        int currentLevel;
        bool specific;
        int levelIndex;
        const char* error;
    } cases[] = {
        {"empty list", 0, 0, false, 0, "lists no levels"},
        {"negative LevelIndex", 5, 2, true, -1, "level number -1 is negative"},
        {"negative counter", 5, -3, false, 0, "level number -3 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w(c.levels, c.currentLevel);
        Scene& scene = w.Load(c.specific, c.levelIndex);
        EXPECT_TRUE(w.LevelRoots(scene).empty());
        EXPECT_EQ(RenderSettings::Find(scene), nullptr) << "the sky is left alone";
        // Still the scene's own text, so the label wasn't touched either.
        EXPECT_EQ(w.Label(scene), "-");
        const auto errors = w.world.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(LevelManager::Instance(), scene.Find("Levels")->GetComponent<LevelManager>()) << "still registered";
    }
}

TEST(LevelManager, LevelCompleteAdvancesTheCounterThenSavesCompact) {
    LevelWorld w(5, 4);
    Scene& scene = w.Load();
    std::vector<int> seen;
    auto sub = w.progress->OnCurrentLevelChange.Subscribe([&](int level) {
        seen.push_back(level);
        // Runs inside LevelComplete, when the new counter is set but the file isn't written yet;
        // the read below proves that the save followed.
        EXPECT_FALSE(Varrow::SaveFile::Exists(w.progress->FileFullPath())) << "notified before the save";
    });
    LevelManager::Instance()->LevelComplete();
    EXPECT_EQ(seen, std::vector<int>{5});
    // Compact means no spaces or line breaks. The reward is 0.0 because building the level had
    // already cleared it.
    EXPECT_EQ(Varrow::SaveFile::ReadText(w.progress->FileFullPath()),
              R"({"_currentLevel":5,"_money":2.5,"_lastLevelReward":0.0})");
    EXPECT_EQ(w.LevelRoots(scene), std::vector<std::string>{"Level4"}) << "the level is not rebuilt";
}

TEST(LevelManager, LevelCompleteAtTheLargestCounterStaysThere) {
    // 2147483647 % 5 = 2, so Level2 is built. The label is one more than the counter, 2147483648,
    // which doesn't fit in 32 bits, so that sum has to be made in a wider type.
    LevelWorld w(5, std::numeric_limits<std::int32_t>::max());
    Scene& scene = w.Load();
    EXPECT_EQ(w.LevelRoots(scene), std::vector<std::string>{"Level2"});
    EXPECT_EQ(w.Label(scene), "2147483648");
    int notified = 0;
    auto sub = w.progress->OnCurrentLevelChange.Subscribe([&](int) { ++notified; });
    LevelManager::Instance()->LevelComplete();
    EXPECT_EQ(w.progress->CurrentLevel(), std::numeric_limits<std::int32_t>::max());
    // The counter can't go up and keeps its value, so there is no change to announce; the file is
    // written all the same.
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(Varrow::SaveFile::ReadText(w.progress->FileFullPath()),
              R"({"_currentLevel":2147483647,"_money":2.5,"_lastLevelReward":0.0})");
    EXPECT_TRUE(w.world.Errors().empty());
}

TEST(LevelManager, ContentMainSceneBuildsTheLevelOfTheLoadedProgress) {
    Testing::World world({.registerTypes = RegisterAll, .contentDir = Testing::ContentDir(),
                          .firstScene = "Main"});
    // Both files have to be in place before Start(), because the first scene builds its level from
    // the progress they hold.
    Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", R"({"_appID": "test"})");
    Varrow::SaveFile::WriteAtomic(world.DataDir() / PersistentDataStorage::FileName, R"({"_currentLevel": 4})");
    world.Start();
    world.Step();
    Scene& scene = *world.GetRuntime().ActiveScene();
    // 4 % 8 = 4 is the fifth entry counting from zero, and the label shows 4 + 1 = 5.
    ASSERT_NE(scene.Find("Level05_DoubleEdge"), nullptr) << "4 modulo the eight levels of the content";
    EXPECT_EQ(scene.Find("Canvas/Level Label")->GetComponent<RichTextLabel>()->Text(), "5");
    EXPECT_EQ(RenderSettings::Find(scene)->Skybox->Name(), "Sky_Desert");
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
