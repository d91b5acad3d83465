#include "game/LevelManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/SaveFile.h"
#include "game/GameDataLibrary.h"
#include "game/PersistentDataStorage.h"

namespace TheGame {

void LevelManager::OnCreate() {
    Singleton::OnCreate();
    PersistentDataStorage::Instance().SetLastLevelReward(0.0f);
    BuildLevel();
}

void LevelManager::PrepareStartLevel() {
    const auto& levels = GameDataLibrary::Instance().Levels;
    const int number = PersistentDataStorage::Instance().CurrentLevel();
    if (levels.empty() || number < 0) return;
    if (const auto& level = levels[std::size_t(number) % levels.size()]; level.LevelTemplate)
        Engine::ContentLoader::PrepareTemplate(*level.LevelTemplate);
}

void LevelManager::BuildLevel() {
    PersistentDataStorage& progress = PersistentDataStorage::Instance();
    const auto& levels = GameDataLibrary::Instance().Levels;
    const int number = SpecificLevel ? LevelIndex : progress.CurrentLevel();
    if (levels.empty()) {
        Engine::Log::Error("LevelManager on '{}': the GameDataLibrary lists no levels, so no level is built",
                           GetSceneObject().Name());
        return;
    }
    if (number < 0) {
        Engine::Log::Error("LevelManager on '{}': level number {} is negative ({}), so no level is built",
                           GetSceneObject().Name(), number, SpecificLevel ? "LevelIndex" : "the progress counter");
        return;
    }
    const LevelInfo& level = levels[std::size_t(number) % levels.size()];
    Engine::Scene& scene = *GetSceneObject().GetScene();
    if (level.LevelTemplate && level.LevelTemplate->Root())
        Engine::ContentLoader::Clone(*level.LevelTemplate->Root(), scene, nullptr);
    Engine::RenderSettings::For(scene).Skybox = level.SkyboxMaterial;
    if (!LevelNumberText) {
        Engine::Log::Error("LevelManager on '{}': LevelNumberText is not set, so the level number is not shown",
                           GetSceneObject().Name());
        return;
    }
    LevelNumberText->SetText(std::to_string(std::int64_t(progress.CurrentLevel()) + 1));
}

void LevelManager::LevelComplete() {
    PersistentDataStorage& progress = PersistentDataStorage::Instance();
    // At the largest counter the player stays there rather than wrapping to
    // a negative number, for which no level is built.
    const std::int32_t level = progress.CurrentLevel();
    if (level < std::numeric_limits<std::int32_t>::max()) progress.SetCurrentLevel(level + 1);
    // A failed save must not stop the calls wired after this one (the reload
    // that builds the next level): the progress stays in memory, the file
    // keeps the last good save, and the next won level saves again.
    try {
        progress.SaveToFile(true);
    } catch (const Varrow::SaveFileError& e) {
        Engine::Log::Error("the progress was not saved ({}); it is kept in memory and saved again after the next level",
                           e.what());
    }
}

}  // namespace TheGame
