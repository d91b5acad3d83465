#pragma once
// The direction in which a slider's or a scrollbar's value grows.

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

enum class SlideDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
constexpr auto EnumMembers(SlideDirection) {
    return std::to_array<Engine::EnumMember<SlideDirection>>({{"LeftToRight", SlideDirection::LeftToRight},
                                                              {"RightToLeft", SlideDirection::RightToLeft},
                                                              {"BottomToTop", SlideDirection::BottomToTop},
                                                              {"TopToBottom", SlideDirection::TopToBottom}});
}

inline bool IsVertical(SlideDirection d) { return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom; }
inline bool IsReversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// Where `point` lies along `rect` in `direction`, 0 at the start and 1 at
// the end, unclamped. A box without length gives 0.
inline float PositionAlong(const Rect& rect, Vector2 point, SlideDirection direction) {
    const bool vertical = IsVertical(direction);
    const float length = vertical ? rect.height : rect.width;
    if (length <= 0) return 0;
    float t = vertical ? (point.y - rect.y) / length : (point.x - rect.x) / length;
    return IsReversed(direction) ? 1 - t : t;
}

// Where `point` lies along the track of a slider or scrollbar whose own box
// is `own`, 0 at the start and 1 at the end, unclamped. The track is the box
// of the handle's parent, else of the fill's parent, else `own`.
float PositionOnTrack(const RectTransform& own, const RectTransform* handle, const RectTransform* fill, Vector2 point,
                      SlideDirection direction);

// Sets `rt`'s anchors to span `from`..`to` (0..1) along `direction`, and the
// whole box across it; size delta and position cleared.
inline void SetAnchorsAlong(RectTransform& rt, float from, float to, SlideDirection direction) {
    if (IsReversed(direction)) {
        const float f = 1 - to;
        to = 1 - from;
        from = f;
    }
    if (IsVertical(direction)) {
        rt.anchorMin = {0, from};
        rt.anchorMax = {1, to};
    } else {
        rt.anchorMin = {from, 0};
        rt.anchorMax = {to, 1};
    }
    rt.sizeDelta = {0, 0};
    rt.anchoredPosition = {0, 0};
}

}  // namespace Engine
