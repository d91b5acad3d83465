#pragma once
// LevelManager: the scene singleton that builds the current level when the
// game scene is created, and advances the progress when a level is won.
//
// On creation (after the singleton registration, which may raise):
//   1. the progress's LastLevelReward becomes 0;
//   2. the level number is LevelIndex when SpecificLevel is set, else the
//      progress's CurrentLevel; the list index is that number modulo the
//      number of levels, so the levels repeat in a cycle;
//   3. a copy of the entry's LevelTemplate (if any) becomes a new root object
//      of this scene, at the template's own position and rotation;
//   4. the scene's sky becomes the entry's SkyboxMaterial (also when empty);
//   5. LevelNumberText shows CurrentLevel + 1 (the counter, not the index,
//      also when SpecificLevel is set).
// An empty level list or a negative level number builds nothing and logs
// one error line.
//
// LevelComplete (wired in the scene) raises CurrentLevel by one (it stays at
// its largest value there) and saves the progress file compact; it does not
// rebuild the level. A failed save is logged as one error line and does not
// raise: the calls wired after it still run, the raised counter stays in
// memory and the next LevelComplete writes it (the file on disk keeps the
// last save that succeeded).

#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "framework/Singleton.h"

namespace Engine {
class Registry;
}

namespace TheGame {

class LevelManager : public Varrow::Singleton<LevelManager> {
public:
    // Build the level given by LevelIndex instead of the one from the progress.
    bool SpecificLevel = false;
    // Used only while SpecificLevel is set.
    int LevelIndex = 0;
    // Shows the level number; required.
    Engine::Ref<Engine::RichTextLabel> LevelNumberText;

    void LevelComplete();

    // Start-up: the template of the level the progress names is parsed on a
    // start-up thread while the first scene is read.
    static void PrepareStartLevel();

    template <class B>
    static void Describe(B& t) {
        t.Field("SpecificLevel", &LevelManager::SpecificLevel);
        t.Field("LevelIndex", &LevelManager::LevelIndex);
        t.Field("LevelNumberText", &LevelManager::LevelNumberText);
        t.Method("LevelComplete", &LevelManager::LevelComplete);
    }

protected:
    void OnCreate() override;

private:
    void BuildLevel();
};

}  // namespace TheGame
