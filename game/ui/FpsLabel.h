#pragma once
// FpsLabel: shows the frame rate ("30 FPS") in the text label on its object
// while the ShowFps setting is on, and hides the label while it is off. The
// rate is counted over half-second windows of real time.

#include "engine/events/Notification.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace TheGame::UI {

class FpsLabel : public Engine::Component {
public:
    Engine::Ref<Engine::TextGraphic> CachedLabel;

    template <class B>
    static void Describe(B& t) {
        t.Field("CachedLabel", &FpsLabel::CachedLabel);
        t.template Requires<Engine::TextGraphic>();
    }

protected:
    void OnReset() override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Apply();

    Engine::ScopedSubscription _change;
    float _window = 0;
    int _frames = 0;
};

}  // namespace TheGame::UI
