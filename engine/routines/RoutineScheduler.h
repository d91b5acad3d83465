#pragma once
// RoutineScheduler: resumes routines at their frame stage.
//
// - Started routines run their first step inside Start.
// - After OnUpdate (frame step 6) every routine waiting for the next frame,
//   for elapsed scaled or real seconds, or for a predicate is checked in
//   start order and resumed when its wait is over; a routine is never resumed
//   in the frame in which it suspended, except for an end-of-frame wait begun
//   before the end of that frame.
// - After rendering (frame step 8) end-of-frame waits resume.
// - Stopping a routine destroys its coroutine frame; a routine that stops
//   itself (directly or through its component) is destroyed when it suspends.

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

class RoutineOwner;

class RoutineScheduler {
public:
    RoutineScheduler() { _all.reserve(64); }  // the first routines of play add no storage
    RoutineHandle Start(const RoutineOwner& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const RoutineOwner& owner);
    // Frame step 6 and 8.
    void ResumeWaiting();
    void ResumeEndOfFrame();
    std::size_t Count() const { return _all.size(); }

private:
    void Resume(std::shared_ptr<detail::RoutineState> state);
    void Finish(detail::RoutineState& state);
    void Prune();

    std::vector<std::shared_ptr<detail::RoutineState>> _all;
    bool _pruneDue = false;  // a routine finished since the last prune
};

}  // namespace Engine
