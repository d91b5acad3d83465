/*
 * Loads the scene Level again and again through one runtime and checks that each load matches the
 * file as it is at that moment. The first test changes everything it can in a loaded copy and
 * expects no trace of it in the next one. The second rewrites, breaks and deletes the file between
 * loads, and expects a refused load to leave the active scene alone. Recorder components write
 * their callbacks to the shared Calls list, which is therefore cleared before each step whose
 * calls are compared.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/Recorder.h"

using namespace Engine;
using EngineTests::Calls;
using EngineTests::Recorder;

namespace {

// Points at a component of another root and rings it.
class Bell : public Component {
public:
    Ref<Recorder> target;
    Event<> ring;
    int rung = 0;  // run-time state, not in the file
    template <class B>
    static void Describe(B& t) {
        // These names are the keys under "fields" in the scene text. As rung is not described, a
        // load cannot set it, and a new copy has to start at 0.
        t.Field("target", &Bell::target);
        t.Field("ring", &Bell::ring);
    }
};

// Named after the process, so two of these alive at once in one process would share a folder. The
// tests make one each, and it is removed when the test ends.
struct SceneFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("scene-cache-" + std::to_string(::getpid()));
    SceneFolder() { std::filesystem::create_directories(dir / "scenes"); }
    ~SceneFolder() { std::filesystem::remove_all(dir); }
    void Write(const std::string& text) const { std::ofstream(dir / "scenes" / "Level.json") << text; }
};

// Bell comes before the Player it refers to, so its references can only be resolved once the later
// root exists. Player starts inactive, which keeps its own callbacks and those of its child Hat
// quiet until a test activates it.
const char* kLevel = R"({"name": "Level", "objects": [
  {"name": "Bell", "components": [{"type": "Bell", "fields": {
     "target": {"component": "Player", "type": "Recorder"},
     "ring": [{"target": "Player", "type": "Recorder", "call": "Ping"}]}}]},
  {"name": "Player", "active": false, "components": [{"type": "Recorder", "fields": {"label": "player"}}],
   "children": [{"name": "Hat", "components": [{"type": "Recorder", "fields": {"label": "hat"}}]}]}
]})";

Testing::WorldOptions FolderOptions(const SceneFolder& folder) {
    return {.registerTypes = [](Registry& r) {
                EngineTests::RegisterTestTypes(r);
                r.Type<Bell>();
            },
            .contentDir = folder.dir};
}

}  // namespace

TEST(SceneCache, EveryLoadIsAFreshCopyOfTheFileWithItsReferencesInside) {
    SceneFolder folder;
    folder.Write(kLevel);
    // Declared after the folder and so destroyed before it, while the files are still there.
    Testing::World world(FolderOptions(folder));
    world.Start();
    Runtime& runtime = world.GetRuntime();
    // The first pass loads with no earlier level to tear down; the second and third replace a copy
    // that the pass before has changed.
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        Calls().clear();
        Scene& scene = runtime.LoadSceneNow("Level");
        EXPECT_EQ(scene.Name(), "Level");
        // The last copy was torn down; the new one's player is inactive as in
        // the file, so nothing else ran (the kept scene never runs).
        const std::vector<std::string> teardown{"changed.OnDisable", "changed.OnDestroy"};
        // Only the player's two calls are expected. Hat was destroyed at the end of the previous
        // pass, and its calls went with the clear above; the label reads "changed" because that
        // pass renamed it.
        EXPECT_EQ(Calls(), load == 0 ? std::vector<std::string>{} : teardown);
        // Bell, Player and Hat: children count as well as roots.
        ASSERT_EQ(scene.ObjectCount(), 3u);
        SceneObject& player = *scene.Find("Player");
        EXPECT_FALSE(player.ActiveSelf());
        Bell& bell = *scene.Find("Bell")->GetComponent<Bell>();
        EXPECT_EQ(bell.rung, 0);
        EXPECT_EQ(bell.target.Get(), player.GetComponent<Recorder>()) << "a reference to another root of the copy";
        EXPECT_EQ(player.GetComponent<Recorder>()->label, "player");

        // Everything the last level changed is gone with it.
        Calls().clear();
        // Activating the parent wakes the child too, and each object gets OnCreate and OnEnable
        // before the next one starts.
        player.SetActive(true);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"player.OnCreate", "player.OnEnable", "hat.OnCreate",
                                                     "hat.OnEnable"}));
        Calls().clear();
        bell.ring.Invoke();
        // One Ping from the call in the file; the call to Hat that the previous pass added must
        // not be in this copy.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"player.Ping"}));
        // From here on each line spoils a different part of the copy: a plain member, an event's
        // call list, a described field, the children and the roots.
        bell.rung = 5;
        bell.ring.AddPersistentCall(*scene.Find("Player/Hat")->GetComponent<Recorder>(), "Recorder", "Ping");
        player.GetComponent<Recorder>()->label = "changed";
        DestroyImmediate(scene.Find("Player/Hat"));
        scene.CreateObject("Left over");
        EXPECT_TRUE(world.Errors().empty());
    }
}

TEST(SceneCache, ALoadFollowsTheFileAndARefusedFileKeepsTheLoadedScene) {
    SceneFolder folder;
    folder.Write(R"({"name": "Level", "objects": [{"name": "First"}]})");
    Testing::World world(FolderOptions(folder));
    world.Start();
    Runtime& runtime = world.GetRuntime();
    EXPECT_NE(runtime.LoadSceneNow("Level").Find("First"), nullptr);
    folder.Write(R"({"name": "Level", "objects": [{"name": "Second"}]})");
    EXPECT_NE(runtime.LoadSceneNow("Level").Find("Second"), nullptr);

    // The layer of 40 is what gets this text refused; it is otherwise built like the two before
    // it.
    folder.Write(R"({"name": "Level", "objects": [{"name": "Third", "layer": 40}]})");
    EXPECT_THROW(runtime.LoadSceneNow("Level"), ContentError);
    ASSERT_NE(runtime.ActiveScene(), nullptr);
    EXPECT_NE(runtime.ActiveScene()->Find("Second"), nullptr) << "the loaded scene stays";
    EXPECT_THROW(runtime.LoadSceneNow("Level"), ContentError) << "refused again, not the older text";

    // After the refusals a good text loads again, so a refused file does not block later ones.
    folder.Write(R"({"name": "Level", "objects": [{"name": "Second"}]})");
    EXPECT_NE(runtime.LoadSceneNow("Level").Find("Second"), nullptr);
    std::filesystem::remove(folder.dir / "scenes" / "Level.json");
    EXPECT_THROW(runtime.LoadSceneNow("Level"), ContentError) << "a file gone is refused, not loaded from what was kept";
}
