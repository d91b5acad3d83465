#pragma once
// OnSceneLoaded: raises designer-wired events at the three earliest moments
// of its object's life: when the component is created (PreAwake), just
// before its first frame (PreStart) and at its first frame update
// (PreFirstUpdate). After PreFirstUpdate it disables itself; enabled again,
// its next frame update raises PreFirstUpdate once more.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Varrow {

class OnSceneLoaded : public Engine::Component {
public:
    Engine::Event<> PreAwake;
    Engine::Event<> PreStart;
    Engine::Event<> PreFirstUpdate;

    template <class B>
    static void Describe(B& t) {
        t.Field("PreAwake", &OnSceneLoaded::PreAwake);
        t.Field("PreStart", &OnSceneLoaded::PreStart);
        t.Field("PreFirstUpdate", &OnSceneLoaded::PreFirstUpdate);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace Varrow
