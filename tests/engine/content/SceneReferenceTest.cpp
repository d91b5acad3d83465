/*
 * Checks SceneReference, a field value that names a scene of the content folder. Reading it from
 * JSON is tested for good names, for empty values and for names that must be refused with a
 * helpful message. The last test loads scenes through it in a running world. Reading is not handed
 * the world, yet its result depends on the content folder of the one that exists, so each test
 * creates a world before it reads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/content/SceneReference.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

struct ContentFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("stackslice-sceneref-" + std::to_string(std::random_device{}()));
    ContentFolder() {
        std::filesystem::create_directories(dir / "scenes");
        for (const char* name : {"Main", "Gallery"})
            std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << R"({"name": ")" << name << R"(", "objects": []})";
    }
    ~ContentFolder() { std::filesystem::remove_all(dir); }
};

// The context's name stands for the file being read. No such file exists in the folder; it only
// has to come back in the error's File().
SceneReference Read(const Json& j) {
    SceneReference r;
    ReadContext ctx("Menu.json");
    ReadValue(j, r, ctx);
    return r;
}

TEST(SceneReference, ReadsASceneNameOrNothing) {
    ContentFolder content;
    Testing::World world({.contentDir = content.dir});
    EXPECT_EQ(Read("Gallery").SceneName(), "Gallery");
    EXPECT_TRUE(Read("Gallery").IsAssigned());
    // Null and the empty string both read as unassigned, and an unassigned reference is written
    // back as null.
    EXPECT_FALSE(Read(nullptr).IsAssigned());
    EXPECT_FALSE(Read("").IsAssigned());
    WriteContext w;
    EXPECT_EQ(WriteValue(Read("Gallery"), w), Json("Gallery"));
    EXPECT_EQ(WriteValue(SceneReference(), w), Json(nullptr));
}

TEST(SceneReference, RefusesWhatIsNotASceneOfTheContentFolder) {
    ContentFolder content;
    Testing::World world({.contentDir = content.dir});
    struct Case {
        Json value;
        const char* mentions;
    };
    // Three kinds of refusal: a plain name with no scene file, text that is not a plain name, and
    // JSON that is not a string. ".hidden" and "C:Main" contain no slash but count as the second
    // kind.
    const Case cases[] = {{"Galery", "there is no Galery.json"},
                          {"../Main", "without folders"},
                          {"scenes/Main", "without folders"},
                          {".hidden", "without folders"},
                          {"C:Main", "without folders"},
                          {7, "a scene name"},
                          {Json::object({{"scene", "Main"}}), "a scene name"}};
    for (const Case& c : cases) {
        try {
            Read(c.value);
            ADD_FAILURE() << c.value.dump() << " was read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_EQ(e.File(), "Menu.json");
        }
    }
}

// With no folder to look in, a scene that exists nowhere is accepted, but a name with a path in it
// is still refused.
TEST(SceneReference, WithoutAContentFolderOnlyTheNameIsChecked) {
    Testing::World world;
    EXPECT_EQ(Read("Anything").SceneName(), "Anything");
    EXPECT_THROW(Read("../Anything"), ContentError);
}

TEST(SceneReference, LoadsSingleOrAdditiveBetweenFrames) {
    ContentFolder content;
    Testing::World world({.contentDir = content.dir, .firstScene = "Main"});
    world.Start();
    SceneReference gallery("Gallery");
    // Load only asks for the scene: the count stays 1 until the next Step and then becomes 2. The
    // plain Load after it replaces both scenes, which brings the count back to 1.
    gallery.Load(LoadSceneMode::Additive);
    EXPECT_EQ(world.GetRuntime().LoadedScenes().size(), 1u);
    world.Step();
    ASSERT_EQ(world.GetRuntime().LoadedScenes().size(), 2u);
    gallery.Load();
    world.Step();
    ASSERT_EQ(world.GetRuntime().LoadedScenes().size(), 1u);
    EXPECT_EQ(world.GetRuntime().ActiveScene()->Name(), "Gallery");
    SceneReference().Load();  // unassigned: nothing
    world.Step();
    EXPECT_EQ(world.GetRuntime().ActiveScene()->Name(), "Gallery");
}

}  // namespace
