/*
 * Starts a runtime on a one-object scene written to a temporary directory and checks that
 * ReloadScene only requests the reload: the old scene stays until the next step, which brings in a
 * fresh one from the file. An object created at run time is the marker, as the file does not
 * contain it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "game/FollowCamera.h"
#include "game/SceneReloader.h"

using TheGame::SceneReloader;

TEST(SceneReloader, ReloadsTheActiveSceneBetweenFrames) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("reload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "R.json")
        << R"({"name": "R", "objects": [{"name": "Reload", "components": [{"type": "SceneReloader"}]}]})";
    {
        // Only the reloader: the game's start-up hooks need the game's content.
        Engine::Testing::World world(
            {.registerTypes = [](Engine::Registry& r) { r.Type<TheGame::FollowCamera>(); r.Type<TheGame::SceneReloader>(); }, .contentDir = dir, .firstScene = "R"});
        world.Start();
        Engine::Runtime& runtime = world.GetRuntime();
        Engine::Scene* scene = runtime.ActiveScene();
        ASSERT_NE(scene, nullptr);
        scene->CreateObject("Left over");
        auto* reloader = scene->Find("Reload")->GetComponent<SceneReloader>();
        reloader->ReloadScene();
        EXPECT_NE(runtime.ActiveScene()->Find("Left over"), nullptr) << "not inside the call";
        world.Step();
        // The scene is fetched again, since the earlier pointers belong to the scene that was
        // replaced.
        ASSERT_NE(runtime.ActiveScene(), nullptr);
        EXPECT_EQ(runtime.ActiveScene()->Find("Left over"), nullptr);
        EXPECT_NE(runtime.ActiveScene()->Find("Reload"), nullptr);
        EXPECT_TRUE(world.Errors().empty());
    }
    // Comes after the inner block, so the world using the directory is already destroyed.
    std::filesystem::remove_all(dir);
}
