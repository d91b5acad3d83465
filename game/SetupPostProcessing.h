#pragma once
// SetupPostProcessing: switches post-processing of its cameras by the
// PostProcessing setting, once before the first frame and again at every
// change of the setting (also while disabled), until destroyed.

#include <vector>

#include "engine/events/Notification.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace TheGame {

class SetupPostProcessing : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Camera>> Cameras;

    template <class B>
    static void Describe(B& t) {
        t.Field("Cameras", &SetupPostProcessing::Cameras);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Sets every listed camera's switch to the setting; an empty entry is skipped.
    void SetPostProcessing();

    Engine::ScopedSubscription _change;
};

}  // namespace TheGame
