#pragma once
// SuperTimer: a plain serializable timer embedded in components. Its owner
// calls Update once per frame; the timer measures scaled (or unscaled) game
// time against Duration, fires its events, can repeat and drives sub-timers.
//
// Guarantees:
// - Each operation changes the timer's own state first, then forwards itself
//   to every sub-timer in list order, then fires its own event (if its Need...
//   flag is set). In Update the sub-timers advance before the parent, so when
//   both complete in one frame the sub-timer's OnComplete fires first.
// - Time comes from the engine's frame stamps, which are fixed within a frame:
//   a timer started and updated in the same frame accumulates nothing.
// - A cycle completes when the accumulated time is strictly greater than
//   Duration, at most once per update; a repeating timer carries the overshoot
//   into the next cycle, so Progress can exceed 1 while it works it off.
// - Progress is the accumulated time over Duration, unguarded: with Duration
//   0 it is not a finite number before the first completion (and after a
//   non-repeating one).
// - Events fire synchronously; a listener that calls back into the timer
//   (Stop from OnComplete) runs before the operation returns.
//
//   status     Start     Pause             Resume   Stop       Update past Duration
//   Inactive   Active    -                 -        -          -
//   Active     Active    Pause (may        -        Inactive   Comlete, or Active when repeating
//                        complete first)
//   Pause      Active    -                 Active   Inactive   -
//   Comlete    Active    -                 -        Inactive   -

#include <cstdint>
#include <vector>

#include "engine/events/Event.h"
#include "engine/reflect/EnumInfo.h"

namespace Engine {
class Registry;
}

namespace Varrow {

class SuperTimer {
public:
    enum class TimerStatus : std::int32_t { Inactive = 0, Active = 1, Pause = 2, Comlete = 3 };
    friend constexpr auto EnumMembers(TimerStatus) {
        return std::to_array<Engine::EnumMember<TimerStatus>>({{"Inactive", TimerStatus::Inactive},
                                                               {"Active", TimerStatus::Active},
                                                               {"Pause", TimerStatus::Pause},
                                                               {"Comlete", TimerStatus::Comlete}});
    }

    bool NeedOnStart = false;
    Engine::Event<> OnStart;
    bool NeedOnPause = false;
    Engine::Event<> OnPause;
    bool NeedOnResume = false;
    Engine::Event<> OnResume;
    bool NeedOnStop = false;
    Engine::Event<> OnStop;
    bool NeedOnComplete = true;
    Engine::Event<> OnComplete;
    float Duration = 0;  // seconds of one cycle
    bool Repeatable = false;
    bool UnscaledTime = false;
    std::vector<SuperTimer> SubTimers;

    // Restarts from zero in any status.
    void Start();
    // Active only: accumulates up to now (which may complete), then pauses.
    void Pause();
    // Pause only: time spent paused is not counted.
    void Resume();
    // Any status but Inactive: resets the counters.
    void Stop();
    // Active only: advances the sub-timers, then this timer.
    void Update() {
        if (_status == TimerStatus::Active) UpdateActive();  // idle timers cost a test per frame
    }

    float Progress() const { return _timeCounter / Duration; }
    int NumberOfCompletions() const { return _numberOfCompletions; }
    TimerStatus Status() const { return _status; }

    template <class B>
    static void Describe(B& t) {
        t.Field("NeedOnStart", &SuperTimer::NeedOnStart);
        t.Field("OnStart", &SuperTimer::OnStart);
        t.Field("NeedOnPause", &SuperTimer::NeedOnPause);
        t.Field("OnPause", &SuperTimer::OnPause);
        t.Field("NeedOnResume", &SuperTimer::NeedOnResume);
        t.Field("OnResume", &SuperTimer::OnResume);
        t.Field("NeedOnStop", &SuperTimer::NeedOnStop);
        t.Field("OnStop", &SuperTimer::OnStop);
        t.Field("NeedOnComplete", &SuperTimer::NeedOnComplete);
        t.Field("OnComplete", &SuperTimer::OnComplete);
        t.Field("Duration", &SuperTimer::Duration);
        t.Field("Repeatable", &SuperTimer::Repeatable);
        t.Field("UnscaledTime", &SuperTimer::UnscaledTime);
        t.Field("SubTimers", &SuperTimer::SubTimers);
    }

protected:
    // The engine's unscaled or scaled seconds since start, as of this frame.
    float CurrentTime() const;

private:
    void UpdateActive();
    void UpdateProgress();

    int _numberOfCompletions = 0;
    TimerStatus _status = TimerStatus::Inactive;
    float _timeCounter = 0;
    float _lastUpdate = 0;
};

}  // namespace Varrow
