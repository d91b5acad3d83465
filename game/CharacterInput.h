#pragma once
// CharacterInput: turns the primary pointer into what the runner needs.
//
// Every frame while enabled:
//   1. p = the pointer position (pixels);
//   2. InputDelta = (p - old) / screen size x Sensitivity (both axes), computed
//      whether or not the button is held: readers look at IsTap;
//   3. old = p;
//   4. button went down: start = p, IsTap = true, then OnTapStart;
//   5. button went up: end = p, IsTap = false, then OnSwipeDone(end - start),
//      then OnTapEnd.
// A press and a release in the same frame run 4 then 5. The flags are set
// before the events fire, so listeners see the new IsTap.
//
// Enabling while the button is held enters the held state silently (start =
// the pointer position); enabling always resets old to the pointer position.
// Disabling clears IsTap and InputDelta silently (no OnTapEnd).

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace TheGame {

class CharacterInput : public Engine::Component {
public:
    Engine::Event<> OnTapStart;
    Engine::Event<> OnTapEnd;
    // Release position minus press position, in pixels.
    Engine::Event<Engine::Vector2> OnSwipeDone;
    float Sensitivity = 1.0f;

    bool IsTap() const { return _isTap; }
    const Engine::Vector2& InputDelta() const { return _inputDelta; }

    template <class B>
    static void Describe(B& t) {
        t.Field("OnTapStart", &CharacterInput::OnTapStart);
        t.Field("OnTapEnd", &CharacterInput::OnTapEnd);
        t.Field("OnSwipeDone", &CharacterInput::OnSwipeDone);
        t.Field("Sensitivity", &CharacterInput::Sensitivity);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool _isTap = false;
    Engine::Vector2 _inputDelta{0, 0};
    Engine::Vector2 _startSwipePosition{0, 0};
    Engine::Vector2 _endSwipePosition{0, 0};
    Engine::Vector3 _mousePositionOld{0, 0, 0};
};

}  // namespace TheGame
