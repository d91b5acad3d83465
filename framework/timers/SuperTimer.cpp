/*
 * Keeps time by summing the differences between successive clock readings, with _lastUpdate
 * holding the previous one. Start and Resume take a fresh reading, while Update and Pause both go
 * through UpdateProgress, the one place where a cycle completes.
 */
#include "framework/timers/SuperTimer.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "framework/timers/SuperTimerComponent.h"

namespace Varrow {

float SuperTimer::CurrentTime() const {
    return UnscaledTime ? Engine::Time::UnscaledSeconds() : Engine::Time::Seconds();
}

// Sub-timers are walked by index: a listener may add to the list.
void SuperTimer::Start() {
    _timeCounter = 0;
    _lastUpdate = CurrentTime();
    _numberOfCompletions = 0;
    _status = TimerStatus::Active;
    for (std::size_t i = 0; i < SubTimers.size(); ++i) SubTimers[i].Start();
    if (NeedOnStart) OnStart.Invoke();
}

void SuperTimer::Pause() {
    if (_status != TimerStatus::Active) return;
    UpdateProgress();
    _status = TimerStatus::Pause;
    for (std::size_t i = 0; i < SubTimers.size(); ++i) SubTimers[i].Pause();
    if (NeedOnPause) OnPause.Invoke();
}

void SuperTimer::Resume() {
    if (_status != TimerStatus::Pause) return;
    _status = TimerStatus::Active;
    // A fresh reading drops the gap: paused at 10 s and resumed at 14 s, counting goes on from 14.
    _lastUpdate = CurrentTime();
    for (std::size_t i = 0; i < SubTimers.size(); ++i) SubTimers[i].Resume();
    if (NeedOnResume) OnResume.Invoke();
}

void SuperTimer::Stop() {
    if (_status == TimerStatus::Inactive) return;
    _numberOfCompletions = 0;
    _status = TimerStatus::Inactive;
    _timeCounter = 0;
    for (std::size_t i = 0; i < SubTimers.size(); ++i) SubTimers[i].Stop();
    if (NeedOnStop) OnStop.Invoke();
}

void SuperTimer::UpdateActive() {
    for (std::size_t i = 0; i < SubTimers.size(); ++i) SubTimers[i].Update();
    UpdateProgress();
}

void SuperTimer::UpdateProgress() {
    const float now = CurrentTime();
    _timeCounter += now - _lastUpdate;
    _lastUpdate = now;
    // With Duration 2, a counter of 2.4 completes: repeating keeps 0.4, otherwise it is set back
    // to 2.
    if (!(_timeCounter > Duration)) return;
    ++_numberOfCompletions;
    if (Repeatable) {
        _timeCounter -= Duration;
    } else {
        _status = TimerStatus::Comlete;
        _timeCounter = Duration;
    }
    // Fired last, so a listener's Start or Stop is not overwritten here.
    if (NeedOnComplete) OnComplete.Invoke();
}

}  // namespace Varrow
