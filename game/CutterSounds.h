#pragma once
// CutterSounds: fires OnCut each time a cutter starts slicing the character,
// while the component is enabled; the scene wires it to the slice sound.
// Cutters live in level templates, which cannot refer to the scene's sound
// objects: this component is the bridge.

#include "engine/events/Event.h"
#include "engine/events/Notification.h"
#include "engine/scene/Component.h"

namespace TheGame {

class CutterSounds : public Engine::Component {
public:
    Engine::Event<> OnCut;

    template <class B>
    static void Describe(B& t) {
        t.Field("OnCut", &CutterSounds::OnCut);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::ScopedSubscription _contact;
};

}  // namespace TheGame
