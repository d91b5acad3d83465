#pragma once
// A started world on one scene of the game's real content (the gallery, the
// game scene), in fixed steps of 1/30 s, with a settings file written before
// the start and, optionally, an input driver (such as the autoplayer) and a
// progress file.

#include <functional>
#include <string>

#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/SaveFile.h"
#include "game/AutoPlayer.h"
#include "tests/game/GameTestTypes.h"

namespace TheGame::Testing {

struct ContentSceneOptions {
    std::string settings = R"({"_appID": "test"})";
    std::function<void(Engine::InputState&)> inputDriver;
    std::string progress;  // empty: no progress file (a first start)
    int width = 720, height = 1280;  // the screen
};

struct ContentScene {
    using Options = ContentSceneOptions;

    Engine::Testing::World world;

    explicit ContentScene(const std::string& scene, Options o = {})
        : world({.step = 1.0 / 30.0, .registerTypes = RegisterAll, .contentDir = Engine::Testing::ContentDir(), .firstScene = scene}) {
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", o.settings);
        if (!o.progress.empty()) Varrow::SaveFile::WriteAtomic(world.DataDir() / "perstData.txt", o.progress);
        if (o.inputDriver) world.Backend().inputDriver = std::move(o.inputDriver);
        if (o.width != world.Backend().ScreenWidth() || o.height != world.Backend().ScreenHeight())
            world.Backend().SetResolution(o.width, o.height, false);
        world.Start();
        world.Step();
    }

    Engine::Scene& S() { return *world.GetRuntime().ActiveScene(); }
    // Taps the centre of an object's rectangle through the event system.
    void TapOn(Engine::SceneObject& o) {
        const Engine::Vector2 c = o.GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        world.TapPointer(c.x, c.y);
        world.Step();
    }
    void TapOn(const std::string& path) { TapOn(*S().Find(path)); }
};

// The game scene played by the autoplayer (one level, then it stops), with
// the given settings file.
struct AutoPlayedLevel {
    AutoPlayer player{1};
    ContentScene game;

    explicit AutoPlayedLevel(const std::string& settings = R"({"_appID": "test", "_animMenus": false})")
        : game("Main", {.settings = settings, .inputDriver = [this](Engine::InputState& in) { player.Drive(in); }}) {}

    Engine::Scene& S() { return game.S(); }
    // Steps until the level's result (at most `seconds`); true when it was won.
    bool PlayToTheEnd(double seconds = 20, const std::function<void()>& eachFrame = {}) {
        for (int frame = 0; frame < int(seconds * 30) && player.Results().empty(); ++frame) {
            game.world.Step();
            if (eachFrame) eachFrame();
        }
        return player.Results().size() == 1 && player.Results()[0].victory;
    }
    // Every object of the scene, children included.
    std::size_t ObjectCount() {
        std::size_t n = 0;
        for (const Engine::Transform* t : S().RootTransforms()) n += Count(*t);
        return n;
    }

private:
    static std::size_t Count(const Engine::Transform& t) {
        std::size_t n = 1;
        for (const Engine::Transform* c : t.Children()) n += Count(*c);
        return n;
    }
};

}  // namespace TheGame::Testing
