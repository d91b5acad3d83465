#pragma once
// InputAxisHandler: watches a named axis of InputSettings (smoothed as the
// settings say) and fires, each frame, in this order:
//   Value(last, now) always; OnValueChange(last, now) when it changed;
//   at exactly 0: OnAxisStop(last, 0) if last was not 0;
//   above 0: OnAxisStart(0, now) if last was exactly 0, then WhileAxisPositiveHold(last, now);
//   below 0: OnAxisStart(0, now) if last was exactly 0, then WhileAxisNegativeHold(last, now).
// A jump from positive to negative fires neither OnAxisStop nor OnAxisStart.
// A blank AxisName does nothing. Deprecated, as its base.

#include <string>

#include "framework/inputs/InputAxisEvents.h"
#include "framework/inputs/InputHandlerBase.h"

namespace Varrow::Inputs {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

class [[deprecated]] InputAxisHandler : public InputHandlerBase {
public:
    std::string AxisName;
    InputAxisEvent2 Value;
    InputAxisEvent2 OnValueChange;
    InputAxisEvent2 OnAxisStart;
    InputAxisEvent2 OnAxisStop;
    InputAxisEvent2 WhileAxisPositiveHold;
    InputAxisEvent2 WhileAxisNegativeHold;

    template <class B>
    static void Describe(B& t) {
        using H = InputAxisHandler;
        InputHandlerBase::Describe(t);
        t.Field("AxisName", &H::AxisName);
        t.Field("Value", &H::Value);
        t.Field("OnValueChange", &H::OnValueChange);
        t.Field("OnAxisStart", &H::OnAxisStart);
        t.Field("OnAxisStop", &H::OnAxisStop);
        t.Field("WhileAxisPositiveHold", &H::WhileAxisPositiveHold);
        t.Field("WhileAxisNegativeHold", &H::WhileAxisNegativeHold);
    }

protected:
    void UpdateInput() override;

private:
    float _lastValue = 0;
    float _currentValue = 0;
};

#pragma GCC diagnostic pop

}  // namespace Varrow::Inputs
