/*
 * Runs coroutines from their first step to the destruction of their frame. Start takes over the
 * frame, lists a shared state and runs the first step; an awaiter then writes into that state what
 * it waits for, and the two resume passes compare this with the Time state. Finish ends a routine
 * but leaves its entry in the list, and Prune drops such entries after a pass, so indices hold
 * while routine code starts or stops others.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineOwner.h"

namespace Engine {

namespace detail {

// Covers a state dropped without Finish, as when the scheduler goes away; Finish nulls outer, so
// the frame is destroyed once.
RoutineState::~RoutineState() {
    if (outer) outer.destroy();
}

long long CurrentFrame() { return Time::State().frameCount; }
double ScaledNow() { return Time::State().time; }
double UnscaledNow() { return Time::State().unscaledTime; }

}  // namespace detail

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto* s = h.promise().state;
    const TimeState& t = Time::State();
    s->wait = detail::WaitKind::EndOfFrame;
    // At frame 10, a wait begun before the end-of-frame stage gets 10 and resumes in the same
    // frame; one begun during that stage gets 11.
    s->resumeFrame = t.frameCount + (t.inEndOfFrame ? 1 : 0);
}

RoutineHandle RoutineScheduler::Start(const RoutineOwner& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto state = std::allocate_shared<detail::RoutineState>(PoolAllocator<detail::RoutineState>{});
    state->outer = handle;
    state->current = handle;
    state->owner = &owner;
    handle.promise().state = state.get();
    _all.push_back(state);
    RoutineHandle result(state);
    // The handle is built first because state is moved away here. A routine that ends in its first
    // step yields a handle that reports not running.
    Resume(std::move(state));
    return result;
}

void RoutineScheduler::Resume(std::shared_ptr<detail::RoutineState> state) {
    // Held by value: a routine that starts another may move the list's entries.
    state->wait = detail::WaitKind::Running;
    state->until = nullptr;
    state->executing = true;
    state->current.resume();
    state->executing = false;
    if (state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const std::exception& e) {
            Log::Error("{} (in a routine of {})", e.what(), state->owner->DescribeRoutineOwner());
        } catch (...) {
            Log::Error("unknown exception (in a routine of {})", state->owner->DescribeRoutineOwner());
        }
        state->error = nullptr;
        state->wait = detail::WaitKind::Done;
    }
    // After a stop from inside, Finish could only set flags; with executing false again, this
    // second call destroys the frame.
    if (state->wait == detail::WaitKind::Done || state->stopRequested) Finish(*state);
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    // Not running but still holding a frame means stopped from inside itself, and that case must
    // go on to the destroy below.
    if (!state.running && !state.outer) return;
    state.running = false;
    _pruneDue = true;
    state.wait = detail::WaitKind::Done;
    if (state.executing) {
        state.stopRequested = true;  // destroyed by Resume once it suspends
        return;
    }
    if (state.outer) {
        // Cleared before the destroy, so a local's destructor that stops this routine again finds
        // nothing left to do.
        auto h = std::exchange(state.outer, nullptr);
        state.current = nullptr;
        h.destroy();
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.State()) Finish(*s);
}

void RoutineScheduler::StopAll(const RoutineOwner& owner) {
    // By index over the routines there are now: one started meanwhile is
    // not stopped, and nothing is copied.
    const std::size_t n = _all.size();
    for (std::size_t i = 0; i < n && i < _all.size(); ++i) {
        detail::RoutineState* s = _all[i].get();  // the list holds it until the next prune
        if (s->owner == &owner && s->running) Finish(*s);
    }
}

void RoutineScheduler::ResumeWaiting() {
    if (_all.empty()) return;
    const TimeState& t = Time::State();
    const std::size_t n = _all.size();
    for (std::size_t i = 0; i < n && i < _all.size(); ++i) {
        detail::RoutineState* s = _all[i].get();  // the list holds it until the next prune
        if (!s->running || t.frameCount < s->resumeFrame) continue;
        bool ready = false;
        switch (s->wait) {
            case detail::WaitKind::NextFrame: ready = true; break;
            case detail::WaitKind::Seconds: ready = t.time >= s->resumeAt; break;
            case detail::WaitKind::Realtime: ready = t.unscaledTime >= s->resumeAt; break;
            case detail::WaitKind::Until: ready = s->until && s->until(); break;
            default: break;
        }
        // The predicate may itself have stopped this routine, so running is tested again.
        if (ready && s->running) Resume(_all[i]);
    }
    Prune();
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (_all.empty()) return;
    const long long frame = Time::State().frameCount;
    const std::size_t n = _all.size();
    for (std::size_t i = 0; i < n && i < _all.size(); ++i) {
        const detail::RoutineState* s = _all[i].get();
        if (s->running && s->wait == detail::WaitKind::EndOfFrame && frame >= s->resumeFrame) Resume(_all[i]);
    }
    Prune();
}

void RoutineScheduler::Prune() {
    // Only a finish leaves something to remove; one still executing (stopped
    // from inside itself) waits for the next prune.
    if (!_pruneDue) return;
    // Cleared before the erase, because the predicate sets it again for an entry that has to wait.
    _pruneDue = false;
    std::erase_if(_all, [this](const auto& s) {
        if (s->running) return false;
        if (s->executing) _pruneDue = true;
        return !s->executing;
    });
}

}  // namespace Engine
