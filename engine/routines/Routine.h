#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Engine::Routine Shrink() {
//       while (_size > 0) { _size -= 0.1f; co_await Engine::NextFrame(); }
//       co_await Engine::WaitSeconds(0.5f);
//   }
//   StartRoutine(Shrink());
//
// Guarantees:
// - The first step runs inside StartRoutine; later steps run when the
//   scheduler resumes the routine (see RoutineScheduler.h for when).
// - A routine is owned by its component: it ends when the component is
//   destroyed or its object is deactivated, or on StopRoutine/StopAllRoutines.
//   Ending destroys the coroutine frame, so locals are released at once;
//   a routine that stops itself is destroyed when it next suspends.
// - `co_await OtherRoutine()` runs a nested routine to its end first.
// - An exception that leaves a routine is logged as one error line and ends it.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/SmallPool.h"

namespace Engine {

class RoutineOwner;

namespace detail {

enum class WaitKind { Running, NextFrame, Seconds, Realtime, EndOfFrame, Until, Done };

struct RoutineState {
    std::coroutine_handle<> outer;    // the frame StartRoutine received (owned)
    std::coroutine_handle<> current;  // innermost suspended frame
    const RoutineOwner* owner = nullptr;
    WaitKind wait = WaitKind::Running;
    long long resumeFrame = 0;  // earliest frame count for a resume
    double resumeAt = 0;        // time stamp for Seconds / Realtime
    std::function<bool()> until;
    bool running = true;
    bool executing = false;
    bool stopRequested = false;
    std::exception_ptr error;

    ~RoutineState();
};

}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr error;

        // Frames come from the small-block pool: starting routines during play allocates nothing once warm.
        static void* operator new(std::size_t size) { return PoolAllocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { PoolFree(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    if (p.state) p.state->current = p.continuation;
                    return p.continuation;
                }
                if (p.state) p.state->wait = detail::WaitKind::Done;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
            if (state && !continuation) state->error = error;
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Awaiting a routine runs it nested, to its end.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        auto& child = _handle.promise();
        child.state = parent.promise().state;
        child.continuation = parent;
        child.state->current = _handle;
        return _handle;
    }
    void await_resume() {
        if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> _handle;
};

// Tells whether a started routine still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const {
        auto s = _state.lock();
        return s && s->running;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<detail::RoutineState> State() const { return _state.lock(); }

private:
    std::weak_ptr<detail::RoutineState> _state;
};

namespace detail {
// Base of the awaitables: records what the routine waits for.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
long long CurrentFrame();
double ScaledNow();
double UnscaledNow();
}  // namespace detail

// Resume in the next frame, after OnUpdate.
struct NextFrame : detail::WaitAwaiter {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto* s = h.promise().state;
        s->wait = detail::WaitKind::NextFrame;
        s->resumeFrame = detail::CurrentFrame() + 1;
    }
};

// Resume once `seconds` of scaled game time have passed (never at time scale 0).
struct WaitSeconds : detail::WaitAwaiter {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto* s = h.promise().state;
        s->wait = detail::WaitKind::Seconds;
        s->resumeFrame = detail::CurrentFrame() + 1;
        s->resumeAt = detail::ScaledNow() + seconds;
    }
};

// Resume once `seconds` of real (unscaled) time have passed.
struct WaitSecondsRealtime : detail::WaitAwaiter {
    explicit WaitSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto* s = h.promise().state;
        s->wait = detail::WaitKind::Realtime;
        s->resumeFrame = detail::CurrentFrame() + 1;
        s->resumeAt = detail::UnscaledNow() + seconds;
    }
};

// Resume after this frame was rendered.
struct EndOfFrame : detail::WaitAwaiter {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

// Resume in the first later frame in which the predicate holds (checked after OnUpdate).
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto* s = h.promise().state;
        s->wait = detail::WaitKind::Until;
        s->resumeFrame = detail::CurrentFrame() + 1;
        s->until = std::move(predicate);
    }
};

}  // namespace Engine
