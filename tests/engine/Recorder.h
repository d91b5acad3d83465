/*
 * Lets a test check the order of lifecycle calls as plain strings such as "r.OnEnable". Lines from
 * all Recorders land in one list in call order, and the label tells the instances apart. The list
 * lives as long as the process and nothing here empties it, so a test has to clear it before
 * relying on its contents. A World built with TestOptions knows the type.
 */
#pragma once
// A component that records its hooks into a shared call log, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace EngineTests {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Engine::Component {
public:
    std::string label = "r";
    bool throwOnCreate = false;
    Engine::Ref<Engine::Component> destroyOnDraw;  // torn down at once from OnDrawGizmos

    template <class B>
    static void Describe(B& t) {
        t.Field("label", &Recorder::label);
        t.Field("throwOnCreate", &Recorder::throwOnCreate);
        t.Method("Ping", &Recorder::Ping);
        t.Method("Say", &Recorder::Say);
        t.Method("Add", &Recorder::Add);
        t.Setter("Label", &Recorder::SetLabel);
    }
    void SetLabel(std::string value) { label = std::move(value); }
    void Ping() { Calls().push_back(label + ".Ping"); }
    void Say(std::string text) { Calls().push_back(label + ".Say(" + text + ")"); }
    // The sum is cut to a whole number: Add(1.5, 2.25) records "r.Add(3)".
    void Add(float a, float b) { Calls().push_back(label + ".Add(" + std::to_string(int(a + b)) + ")"); }

protected:
    void OnCreate() override {
        Log("OnCreate");
        // Thrown after the log line, so a failed creation still shows that OnCreate ran.
        if (throwOnCreate) throw std::runtime_error("broken " + label);
    }
    void OnEnable() override { Log("OnEnable"); }
    void OnStart() override { Log("OnStart"); }
    void OnUpdate() override { Log("OnUpdate"); }
    void OnLateUpdate() override { Log("OnLateUpdate"); }
    void OnDrawGizmos() override {
        Log("OnDrawGizmos");
        if (destroyOnDraw) Engine::SceneHost::Current().DestroyImmediate(*destroyOnDraw);
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { Calls().push_back(label + "." + hook); }
};

inline void RegisterTestTypes(Engine::Registry& r) { r.Type<Recorder>(); }

inline Engine::Testing::WorldOptions TestOptions() {
    Engine::Testing::WorldOptions o;
    o.registerTypes = RegisterTestTypes;
    return o;
}

}  // namespace EngineTests
