/*
 * Turns Delay into a start time at each enable; from then on each frame adds Amount scaled by the
 * frame time.
 */
#include "framework/ui/AutoScroll.h"

#include "engine/core/Time.h"

namespace Varrow::UI {

void AutoScroll::OnEnable() { _allowedTime = Engine::Time::Seconds() + Delay; }

void AutoScroll::OnUpdate() {
    if (Engine::Time::Seconds() < _allowedTime) return;
    if (Engine::Scrollbar* bar = TargetScrollbar.Get()) bar->SetValue(bar->Value() + Amount * Engine::Time::DeltaTime());
}

}  // namespace Varrow::UI
