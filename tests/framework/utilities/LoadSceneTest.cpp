/*
 * Checks that LoadScene puts off its scene load until the frame ends, follows the loading mode in
 * its fields, and that a scene naming an unknown scene is refused when it is read. Both tests
 * write a small content folder under the temporary directory and point a World at it. The folder
 * is declared before the world, so it is removed after the world is gone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/scene/Scene.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/utilities/LoadScene.h"

using namespace Engine;
using Varrow::LoadScene;

namespace {

// A content folder with two scenes: "Menu" has a LoadScene component (its
// fields given by the test), "Gallery" one object.
struct ContentFolder {
    std::filesystem::path dir;
    // loaderFields must be a complete JSON object, as it is pasted in unquoted as the value of
    // "fields". The random number in the folder name keeps test processes that run at the same
    // time apart.
    explicit ContentFolder(const std::string& loaderFields) {
        dir = std::filesystem::temp_directory_path() / ("stackslice-loadscene-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "scenes");
        Write("Menu", R"({"name": "Menu", "objects": [{"name": "Back", "components": [{"type": "LoadScene", "fields": )" +
                          loaderFields + "}]}]}");
        Write("Gallery", R"({"name": "Gallery", "objects": [{"name": "Exhibit"}]})");
    }
    ~ContentFolder() { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // world reads it.
    void Write(const std::string& scene, const std::string& text) const { std::ofstream(dir / "scenes" / (scene + ".json")) << text; }
};

std::vector<std::string> SceneNames(Runtime& runtime) {
    std::vector<std::string> out;
    for (Scene* s : runtime.LoadedScenes()) out.push_back(s->Name());
    return out;
}

struct Case {
    const char* fields;
    std::vector<std::string> scenesAfterLoad;
    // GoogleTest finds this by argument lookup and shows the JSON fields as the parameter of a
    // failed case instead of raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.fields; }
};

class LoadSceneModes : public ::testing::TestWithParam<Case> {};

TEST_P(LoadSceneModes, LoadsItsSceneBetweenFramesInItsMode) {
    ContentFolder content(GetParam().fields);
    Engine::Testing::World world({.registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); },
                          .contentDir = content.dir,
                          .firstScene = "Menu"});
    world.Start();
    auto* loader = world.GetRuntime().ActiveScene()->Find("Back")->GetComponent<LoadScene>();
    // The loader lives in Menu, which a load in the default mode unloads during the step, so the
    // pointer must not be used after it.
    loader->Load();
    EXPECT_EQ(SceneNames(world.GetRuntime()), std::vector<std::string>{"Menu"}) << "the load waits for the frame's end";
    world.Step();
    EXPECT_EQ(SceneNames(world.GetRuntime()), GetParam().scenesAfterLoad);
    EXPECT_TRUE(world.Errors().empty());
}

// The cases pin the defaults. Without LoadingMode the new scene replaces Menu, the number 1 means
// the same as "Additive", and a null or absent SceneToLoad leaves Menu loaded without an error.
INSTANTIATE_TEST_SUITE_P(
    LoadScene, LoadSceneModes,
    ::testing::Values(Case{R"({"SceneToLoad": "Gallery"})", {"Gallery"}},
                      Case{R"({"SceneToLoad": "Gallery", "LoadingMode": "Additive"})", {"Menu", "Gallery"}},
                      Case{R"({"SceneToLoad": "Gallery", "LoadingMode": 1})", {"Menu", "Gallery"}},
                      Case{R"({"SceneToLoad": null, "LoadingMode": "Additive"})", {"Menu"}},
                      Case{R"({})", {"Menu"}}));

TEST(LoadScene, ASceneNameThatIsNotInTheContentFolderRefusesTheSceneThatNamesIt) {
    ContentFolder content(R"({"SceneToLoad": "Galery"})");
    // No firstScene is given, so Start() does not read Menu and the refusal happens inside the try
    // block below.
    Engine::Testing::World world({.registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); }, .contentDir = content.dir});
    world.Start();
    try {
        world.GetRuntime().LoadSceneNow("Menu");
        FAIL() << "a misspelt scene name loads";
    } catch (const ContentError& e) {
        // The error names the place as a JSON pointer: first object, first component, its
        // SceneToLoad field.
        EXPECT_EQ(e.Pointer(), "/objects/0/components/0/fields/SceneToLoad");
        EXPECT_NE(std::string(e.what()).find("Galery.json"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(world.GetRuntime().LoadedScenes().empty());
}

}  // namespace
