/*
 * Runs float tweens: Tween::To records a start value and hands the shared state to TweenService,
 * whose Advance moves each one on after every update and passes the eased value to its setter. A
 * Tween is only a handle that looks the state up again on each call, so calls on a finished and
 * removed tween do nothing or return 0. Ending a tween clears its active flag; the list entry goes
 * later, at the end of a walk.
 */
#include "engine/core/SmallPool.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
// Keeps an exception from a setter or callback out of the frame loop: it is logged and ends only
// this tween.
template <class Fn>
void Guarded(detail::TweenState& s, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        s.active = false;
        Log::Error("tween stopped: {}", e.what());
    } catch (...) {
        s.active = false;
        Log::Error("tween stopped: unknown exception");
    }
}
}  // namespace

Tween Tween::To(const Getter& getter, Setter setter, float endValue, float duration) {
    auto state = std::allocate_shared<detail::TweenState>(PoolAllocator<detail::TweenState>{});
    // The start value is read now, not on the first step, so later changes to the source before
    // then are ignored. Without a getter it is 0.
    state->start = getter ? getter() : 0.0f;
    state->setter = std::move(setter);
    state->end = endValue;
    state->duration = duration;
    Tween tween(state);
    GetService<TweenService>().Add(std::move(state));
    return tween;
}

Tween& Tween::Ease(Engine::Ease ease) {
    if (auto* s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (auto* s = Live()) s->link = RefBase(&owner);
    return *this;
}

bool Tween::IsActive() const {
    const auto* s = Live();
    // WasAssigned tells a tween that was never linked, which stays active, from one whose linked
    // object is gone.
    return s && s->active && !(s->link.WasAssigned() && !s->link.GetObject());
}

void Tween::Complete() {
    // The locked pointer lives until the end of the statement, so the state outlasts Finish even
    // if a callback drops it from the list.
    if (IsActive()) TweenService::Finish(*_state.lock());
}

void Tween::Kill() {
    // Stops without setting the end value or calling onComplete.
    if (auto* s = Live()) s->active = false;
}

float Tween::Duration() const {
    const auto* s = Live();
    return s ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
    const auto* s = Live();
    return s ? s->elapsed : 0.0f;
}

void TweenService::Finish(detail::TweenState& s) {
    // Cleared before the callbacks, so a Complete call from inside them finds the tween inactive
    // and does not finish it twice.
    s.active = false;
    Guarded(s, [&] {
        // The exact end value is set, free of interpolation rounding. If this setter throws,
        // onComplete is skipped.
        if (s.setter) s.setter(s.end);
        if (s.onComplete) s.onComplete();
    });
}

void TweenService::OnStage(FrameStage stage) {
    if (stage == FrameStage::AfterUpdate && !_tweens.empty()) Advance(Time::DeltaTime());
}

void TweenService::Advance(float dt) {
    // Setters and callbacks may start tweens: those join the end and wait for
    // the next frame. Nothing leaves the list during the walk (KillAll waits
    // for its end), so each state stays where its list entry keeps it.
    const std::size_t n = _tweens.size();
    bool ended = false;
    ++_advancing;
    for (std::size_t i = 0; i < n && i < _tweens.size(); ++i) {
        detail::TweenState& s = *_tweens[i];
        if (!s.active) {
            ended = true;
            continue;
        }
        if (s.link.WasAssigned() && !s.link.GetObject()) {
            s.active = false;
            ended = true;
            continue;
        }
        s.elapsed += dt;
        // A zero duration finishes here on its first step, before the division below.
        if (s.elapsed >= s.duration) {
            s.elapsed = std::max(s.duration, 0.0f);
            Finish(s);
            ended = true;
            continue;
        }
        const float k = Evaluate(s.ease, s.elapsed / s.duration);
        Guarded(s, [&] {
            // From 10 to 20 over 2 seconds, Linear, at 0.5 elapsed: k = 0.25, so the setter gets
            // 12.5.
            if (s.setter) s.setter(s.start + (s.end - s.start) * k);
        });
        ended = ended || !s.active;  // a setter that threw
    }
    --_advancing;
    // One killed during the walk after its turn goes at the next walk.
    if (ended) std::erase_if(_tweens, [](const auto& s) { return !s->active; });
}

// Skips killed tweens still in the list, but counts one whose linked object is gone until the next
// walk clears its flag.
std::size_t TweenService::ActiveCount() const {
    return std::size_t(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return s->active; }));
}

// Clearing the list during a walk could destroy the state whose setter is still running, so then
// only the flags change.
void TweenService::KillAll() {
    for (auto& s : _tweens) s->active = false;
    if (_advancing == 0) _tweens.clear();  // else the walk removes them at its end
}

}  // namespace Engine
