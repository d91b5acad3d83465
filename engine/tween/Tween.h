#pragma once
// Tween: a float animated from its present value to an end value over a
// duration along an ease curve, on scaled game time.
//
//   _speedTween = Engine::Tween::To([this] { return _speed; }, [this](float v) { _speed = v; }, 1.0f, 0.55f)
//                     .Ease(Engine::Ease::InOutSine)
//                     .SetLink(*this);
//
// - The start value is read from the getter inside To().
// - Tweens advance once per frame after the routines (FrameStage::AfterUpdate),
//   by Time::DeltaTime(); a tween made before that stage advances in the same
//   frame. Time scale 0 holds every tween where it is.
// - A tween whose elapsed time reaches its duration (at once for a duration of
//   0 or less) sets exactly the end value, becomes inactive, then runs its
//   completion callback.
// - Complete() does the same at once; Kill() stops the tween where it stands:
//   no further setter call, no completion callback. Both do nothing on a tween
//   that is no longer active, and IsActive() is false inside the callbacks.
// - SetLink(object): the tween dies silently once that object is destroyed, so
//   a setter that captured a component never runs after its teardown.
// - A setter or callback that throws is logged as one error line and kills its tween.
//
// Tween is a light handle: copies refer to the same running tween, and a
// default-constructed one refers to none (inactive; Kill and Complete do nothing).

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/tween/Ease.h"

namespace Engine {

namespace detail {
struct TweenState {
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    float start = 0, end = 0, duration = 0, elapsed = 0;
    Ease ease = Ease::InOutSine;
    RefBase link;
    bool active = true;
};
}  // namespace detail

class Tween {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    Tween() = default;

    // Starts a tween on the running engine, with the default ease (sine in-out).
    static Tween To(const Getter& getter, Setter setter, float endValue, float duration);

    Tween& Ease(Engine::Ease ease);
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetLink(const Object& owner);

    bool IsActive() const;
    // Jumps to the end value and runs the completion callback.
    void Complete();
    // Stops where it stands.
    void Kill();

    float Duration() const;
    float Elapsed() const;

private:
    explicit Tween(const std::shared_ptr<detail::TweenState>& state) : _state(state), _raw(state.get()) {}
    // The state while the service still holds it, read without taking a
    // share (no atomic counting on the per-frame queries; main thread only).
    detail::TweenState* Live() const { return _state.expired() ? nullptr : _raw; }
    std::weak_ptr<detail::TweenState> _state;
    detail::TweenState* _raw = nullptr;
};

// Advances the tweens of one runtime at FrameStage::AfterUpdate.
class TweenService : public Service {
public:
    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::AfterUpdate); }
    void Add(std::shared_ptr<detail::TweenState> state) { _tweens.push_back(std::move(state)); }
    // Tweens still running (killed or finished ones may linger until the next advance).
    std::size_t ActiveCount() const;
    void KillAll();

    // Ends a tween: inactive first, then the end value, then the callback.
    static void Finish(detail::TweenState& state);

private:
    void Advance(float dt);
    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
    int _advancing = 0;  // inside Advance (a callback may call KillAll)
};

}  // namespace Engine
