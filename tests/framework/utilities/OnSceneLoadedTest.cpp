/*
 * Checks when OnSceneLoaded raises its three events relative to the hooks of another component. A
 * Recorder in the same scene writes its own hooks and the Say calls made by the events into one
 * shared list, so the order of the entries is the order of execution. The test empties the list
 * after each phase: the load, the first frame, two idle frames, and two frames after enabling the
 * component again.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "engine/Recorder.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/utilities/OnSceneLoaded.h"

using namespace Engine;

namespace {

// "Log" records its own hooks; "Hooks" tells it each of its three moments.
const char* kScene = R"({"name": "S", "objects": [
  {"name": "Log", "components": [{"type": "Recorder", "fields": {"label": "log"}}]},
  {"name": "Hooks", "components": [{"type": "OnSceneLoaded", "fields": {
    "PreAwake": [{"target": "Log", "type": "Recorder", "call": "Say", "arg": "PreAwake"}],
    "PreStart": [{"target": "Log", "type": "Recorder", "call": "Say", "arg": "PreStart"}],
    "PreFirstUpdate": [{"target": "Log", "type": "Recorder", "call": "Say", "arg": "PreFirstUpdate"}]}}]}]})";

// Returns the shared list and leaves it empty, so an expectation sees the calls since the previous
// one and nothing older.
std::vector<std::string> TakeCalls() { return std::exchange(EngineTests::Calls(), {}); }

TEST(OnSceneLoaded, RaisesItsThreeMomentsInOrderThenDisablesItself) {
    Engine::Testing::World world({.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        FrameworkTests::RegisterUtilities(r);
    }});
    world.Start();
    EngineTests::Calls().clear();
    Scene& scene = world.LoadSceneJson(kScene);
    // PreAwake is raised within the load, before any frame, and after Log has been created and
    // enabled.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"log.OnCreate", "log.OnEnable", "log.Say(PreAwake)"}));

    world.Step();
    // Both other events fall in the first frame: PreStart after Log's OnStart, PreFirstUpdate
    // between its OnUpdate and OnLateUpdate.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"log.OnStart", "log.Say(PreStart)", "log.OnUpdate",
                                                     "log.Say(PreFirstUpdate)", "log.OnLateUpdate"}));
    auto* hooks = scene.Find("Hooks")->GetComponent<Varrow::OnSceneLoaded>();
    EXPECT_FALSE(hooks->Enabled());

    world.Step(2);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"log.OnUpdate", "log.OnLateUpdate", "log.OnUpdate", "log.OnLateUpdate"}));

    // Enabled again, the next frame update raises PreFirstUpdate once more (and only that).
    hooks->SetEnabled(true);
    world.Step(2);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"log.OnUpdate", "log.Say(PreFirstUpdate)", "log.OnLateUpdate",
                                                     "log.OnUpdate", "log.OnLateUpdate"}));
    EXPECT_FALSE(hooks->Enabled());
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
