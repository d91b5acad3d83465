#pragma once
// Scrollbar: a value from 0 to 1 and a handle whose length is `size` (0..1)
// of the track, the box of the handle's parent (else the scrollbar's own).
//
// A press on the handle grabs it where it was pressed; a press elsewhere on
// the track centres the handle on the pointer; dragging moves it along.
// SetValue fires OnValueChanged only when the value changes;
// SetValueWithoutNotify never fires. Values are clamped to 0..1 and, with
// numberOfSteps > 1, snapped to that many steps.

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace Engine {

class Scrollbar : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> handleRect;
    SlideDirection direction = SlideDirection::LeftToRight;
    int numberOfSteps = 0;
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return _size; }
    void SetSize(float size);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

    template <class B>
    static void Describe(B& t) {
        Selectable::Describe(t);
        t.Field("handleRect", &Scrollbar::handleRect);
        t.Field("direction", &Scrollbar::direction);
        t.Field("value", &Scrollbar::_value);
        t.Field("size", &Scrollbar::_size);
        t.Field("numberOfSteps", &Scrollbar::numberOfSteps);
        t.Field("OnValueChanged", &Scrollbar::OnValueChanged);
        t.Setter("Value", &Scrollbar::SetValue);
        t.Setter("Size", &Scrollbar::SetSize);
        t.Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify);
    }

protected:
    void OnEnable() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    // Where a screen point lies along the track, 0..1 (unclamped).
    float PointerAlong(Vector2 point) const;
    // The value that puts the handle's centre at `t` (0..1 along the track).
    float ValueForCentre(float t) const;
    void UpdateVisuals();

    float _value = 0;
    float _size = 0.2f;
    float _grab = 0;  // pointer minus handle centre along the track, 0..1
};

}  // namespace Engine
