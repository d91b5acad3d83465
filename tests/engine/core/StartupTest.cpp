/*
 * Checks the order of a world's start: assets are loaded, then the startup hooks run phase by
 * phase, then the first scene's components wake up. Hooks and components write to the same Calls
 * list, so one comparison covers the whole sequence up to teardown. A second test covers the
 * seeded random numbers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/Recorder.h"

using namespace Engine;
using EngineTests::Calls;

namespace {
class Counter : public DataAsset {
public:
    // The asset file sets 4. A logged 0 would mean that the field was not read, and -1 that no
    // Counter was loaded when the hook ran.
    int start = 0;
    template <class B>
    static void Describe(B& t) {
        t.Field("start", &Counter::start);
    }
};
}  // namespace

TEST(Startup, HooksRunInPhaseOrderAfterAssetsAndBeforeTheFirstScene) {
    const auto content = std::filesystem::temp_directory_path() / ("stackslice-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "assets");
    std::ofstream(content / "assets" / "counter.json") << R"({"type": "Counter", "name": "C", "fields": {"start": 4}})";
    std::ofstream(content / "scenes" / "First.json")
        << R"({"objects": [{"name": "R", "components": [{"type": "Recorder", "fields": {"label": "r"}}]}]})";
    Calls().clear();
    {
        Testing::World world({.registerTypes =
                                  [](Registry& r) {
                                      EngineTests::RegisterTestTypes(r);
                                      r.Type<Counter>();
                                      // Makes a hook that looks up the Counter when it runs, not
                                      // when it is registered. It keeps only the name's pointer,
                                      // which is fine for the string literals passed here.
                                      auto hook = [](const char* name) {
                                          return [name] {
                                              auto all = Assets::FindObjectsOfTypeAll<Counter>();
                                              Calls().push_back(std::string(name) + " " +
                                                                std::to_string(all.empty() ? -1 : all[0]->start));
                                          };
                                      };
                                      // Registered in the reverse of the expected order, so the
                                      // logged order must come from the phases and not from
                                      // registration.
                                      r.AddStartupHook(StartupPhase::BeforeFirstScene, "c", hook("scene-hook"));
                                      r.AddStartupHook(StartupPhase::BeforeSplash, "b", hook("splash-hook"));
                                      r.AddStartupHook(StartupPhase::CodeLoaded, "a", hook("code-hook"));
                                  },
                              .contentDir = content,
                              .firstScene = "First"});
        world.Start();
    }
    std::filesystem::remove_all(content);
    // The world is gone by now, as the block above has ended; that is why OnDisable and OnDestroy
    // are already in the list.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"code-hook 4", "splash-hook 4", "scene-hook 4", "r.OnCreate",
                                                 "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Random, SameSeedGivesTheSameSequenceWithinBounds) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 3));
    // Going back to the same seed must replay all 100 values.
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 3), a[i]);
    // The upper bound of a whole-number range is left out: 3 must not occur, while 2 must. An
    // empty range such as 5 to 5 gives its lower bound. The float range may reach both ends.
    EXPECT_EQ(std::count(a.begin(), a.end(), 3), 0);
    EXPECT_GT(std::count(a.begin(), a.end(), 2), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
}
