#pragma once
// Ease curves: f(0) = 0, f(1) = 1, t clamped to [0, 1]. Back and elastic
// overshoot between the end points; bounce stays within [0, 1].

namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction of progress `t`.
float Evaluate(Ease ease, float t);

class Registry;
// Registers the Ease enum under "Ease" with the member names above.
void RegisterEase(Registry& registry);

}  // namespace Engine
