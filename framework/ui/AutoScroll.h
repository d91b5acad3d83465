#pragma once
// AutoScroll: moves a scrollbar at a steady rate, starting `Delay` seconds
// of game time after each enable. Amount is the value change per second
// (negative scrolls the other way); the scrollbar keeps its value in 0..1.
// A stopped game clock stops both the delay and the scrolling.

#include "engine/scene/Component.h"
#include "engine/ui/Scrollbar.h"

namespace Varrow::UI {

class AutoScroll : public Engine::Component {
public:
    float Delay = 0.5f;
    float Amount = 1;
    Engine::Ref<Engine::Scrollbar> TargetScrollbar;

    template <class B>
    static void Describe(B& t) {
        t.Field("Delay", &AutoScroll::Delay);
        t.Field("Amount", &AutoScroll::Amount);
        t.Field("TargetScrollbar", &AutoScroll::TargetScrollbar);
    }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float _allowedTime = 0;  // game time from which scrolling is allowed
};

}  // namespace Varrow::UI
