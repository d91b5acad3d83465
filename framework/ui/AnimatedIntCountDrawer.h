#pragma once
// AnimatedIntCountDrawer: counts a number up from 0 on a plain text label.
//
// Play(...) starts over at 0 with the given target, delay and speed and
// enables the component; enabling shows the current value and restarts the
// delay and the step timer. Each frame, after AnimationDelay seconds, time
// gathers towards a step; once AnimationSpeed seconds have gathered, the
// value goes up by the number of whole steps gathered (at most to
// TargetValue; the remainder carries over) and the label shows it. At the
// target the component disables itself, which ends the count. So the count
// goes up by one about every AnimationSpeed seconds plus a frame.
// AnimationSpeed must be greater than 0.

#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Varrow::UI {

class AnimatedIntCountDrawer : public Engine::Component {
public:
    int TargetValue = 0;
    float AnimationDelay = 0;
    float AnimationSpeed = 1;  // How many seconds will it take to switch to the next value

    void Play();
    void Play(int targetValue);
    void Play(int targetValue, float delay);
    void Play(int targetValue, float delay, float speed);

    int CurrentValue() const { return _currentValue; }

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetValue", &AnimatedIntCountDrawer::TargetValue);
        t.Field("AnimationDelay", &AnimatedIntCountDrawer::AnimationDelay);
        t.Field("AnimationSpeed", &AnimatedIntCountDrawer::AnimationSpeed);
        t.Field("_text", &AnimatedIntCountDrawer::_text);
        t.Method("Play", static_cast<void (AnimatedIntCountDrawer::*)()>(&AnimatedIntCountDrawer::Play));
        // From an event with a constant: count to that number.
        t.Method("PlayTo", static_cast<void (AnimatedIntCountDrawer::*)(int)>(&AnimatedIntCountDrawer::Play));
        t.template Requires<Engine::TextLabel>();
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show();

    Engine::Ref<Engine::TextLabel> _text;
    int _currentValue = 0;
    float _totalTime = 0;
    float _currentStepTime = 0;
};

}  // namespace Varrow::UI
