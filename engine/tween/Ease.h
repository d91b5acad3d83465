#pragma once
// Ease curves: f(0) = 0, f(1) = 1, t clamped to [0, 1]. Back and elastic
// overshoot between the end points; bounce stays within [0, 1].

#include "engine/reflect/EnumInfo.h"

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

// Member names, for content files and log lines.
constexpr auto EnumMembers(Ease) {
    return std::to_array<EnumMember<Ease>>({
        {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    });
}

// The eased fraction of progress `t`.
float Evaluate(Ease ease, float t);

class Registry;
// Registers the Ease enum under "Ease" with the member names above.

}  // namespace Engine
