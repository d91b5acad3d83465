#pragma once
// Slider: a value between minValue and maxValue, set by pressing and
// dragging along its track.
//
// The track is the box of the handle's parent (else the fill's parent, else
// the slider's own box). The fill is stretched from the track's start to the
// value, the handle sits at the value; both are laid out by their anchors.
//
// Value rules: a value is clamped to the range and, with wholeNumbers,
// rounded. SetValue fires OnValueChanged only when the stored value changes;
// SetValueWithoutNotify never fires. A press on the track moves the value to
// the pointer at once, and dragging follows it (no drag threshold).
//
// Selected, the keys along its track (left and right, or up and down for a
// vertical one) move the value a step: 1 with wholeNumbers, else a tenth of
// the range; the keys across it move the selection on.

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler, public IMoveHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SlideDirection direction = SlideDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // Changes the range; a value outside it is moved in (and notified).
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }
    bool OnMove(MoveDirection direction) override;

    template <class B>
    static void Describe(B& t) {
        Selectable::Describe(t);
        t.Field("fillRect", &Slider::fillRect);
        t.Field("handleRect", &Slider::handleRect);
        t.Field("direction", &Slider::direction);
        t.Field("minValue", &Slider::minValue);
        t.Field("maxValue", &Slider::maxValue);
        t.Field("wholeNumbers", &Slider::wholeNumbers);
        t.Field("value", &Slider::_value);
        t.Field("OnValueChanged", &Slider::OnValueChanged);
        t.Setter("Value", &Slider::SetValue);
        t.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
    }

protected:
    void OnEnable() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 point);
    void UpdateVisuals();

    float _value = 0;
};

}  // namespace Engine
