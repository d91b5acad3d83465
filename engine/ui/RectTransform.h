#pragma once
// RectTransform: the layout box of a UI object, inside its parent's box.
//
// Layout (all in screen pixels for screen-space canvases, origin at the
// bottom left, y up; in canvas units for world-space canvases):
//   anchor box   = parent.min + anchorMin * parent.size .. parent.min + anchorMax * parent.size
//   size         = anchor box size + sizeDelta * s
//   pivot point  = lerp(anchor box min, anchor box max, pivot)
//                  + (anchoredPosition + localPosition.xy) * s
//   rect         = pivot point - pivot * size, then scaled by localScale.xy around the pivot
// where s is the accumulated scale of the ancestors (the canvas's scale factor
// times every ancestor's local scale). Stretching anchors (min != max) make a
// box follow its parent's size, which is how a layout fits any screen.
// The transform's local position offsets the laid-out box, so position
// animations move panels.

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The laid-out box (see the header comment) and the scale its children inherit.
    Rect WorldRect() const { return Layout().rect; }
    // Alias for drawing and hit tests of screen-space canvases.
    Rect ScreenRect() const { return Layout().rect; }

    struct Result {
        Rect rect;
        Vector2 scale{1, 1};
    };
    Result Layout() const;

    // The pivot's point in canvas space (screen pixels on screen-space canvases).
    Vector2 PivotPosition() const;
    // Moves the box, through the transform's local position, so that its
    // pivot lands on `point` (canvas space).
    void SetPivotPosition(Vector2 point);

    // Stretches the box over its whole parent (anchors 0..1, no size delta).
    void StretchToParent();

    template <class B>
    static void Describe(B& t) {
        t.Field("anchorMin", &RectTransform::anchorMin);
        t.Field("anchorMax", &RectTransform::anchorMax);
        t.Field("pivot", &RectTransform::pivot);
        t.Field("anchoredPosition", &RectTransform::anchoredPosition);
        t.Field("sizeDelta", &RectTransform::sizeDelta);
    }

protected:
    // From here on the object's pose changes count as UI layout changes.
    void OnCreate() override { GetTransform().SetLaysOutUi(); }
};

}  // namespace Engine
