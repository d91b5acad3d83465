#pragma once
// LevelNumberCountUp: each time it is enabled (the victory menu opens), its
// AnimatedIntCountDrawer counts up from 0 to the number of the level just
// played, as the level label shows it (the progress counter + 1).

#include "engine/scene/Component.h"
#include "framework/ui/AnimatedIntCountDrawer.h"

namespace TheGame {

class LevelNumberCountUp : public Engine::Component {
public:
    float Delay = 0.1f;     // seconds before the count starts
    float Duration = 0.3f;  // seconds the whole count takes (one step: Duration / number)

    template <class B>
    static void Describe(B& t) {
        t.Field("Delay", &LevelNumberCountUp::Delay);
        t.Field("Duration", &LevelNumberCountUp::Duration);
        t.template Requires<Varrow::UI::AnimatedIntCountDrawer>();
    }

protected:
    void OnEnable() override;
};

}  // namespace TheGame
