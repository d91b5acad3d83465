/*
 * Keeps one stored value and lays out the fill and handle from it. Pointer positions and key steps
 * both end in Set, which clamps, redraws and notifies in that order. SetRange and OnEnable also
 * redraw by themselves, because the layout can be out of date while the value is unchanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>


namespace Engine {

float Slider::Clamp(float value) const {
    // std::clamp needs its bounds in order, and minValue may be above maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    // Compared after clamping, so dragging on past the end does not notify again.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Set skips the redraw when the value stays, yet 5 moves from the middle to a quarter when
    // 0..10 becomes 0..20.
    SetValue(_value);
    UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 point) {
    SetNormalizedValue(PositionOnTrack(*GetComponent<RectTransform>(), handleRect.Get(), fillRect.Get(), point, direction));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

bool Slider::OnMove(MoveDirection move) {
    if (IsHorizontal(move) == IsVertical(direction) || !IsActiveAndEnabled() || !IsInteractable()) return false;
    // On a RightToLeft track, Left leads to the end: false != true.
    const bool towardsEnd = (move == MoveDirection::Right || move == MoveDirection::Up) != IsReversed(direction);
    const float step = wholeNumbers ? (maxValue >= minValue ? 1.0f : -1.0f) : (maxValue - minValue) / 10;
    SetValue(_value + (towardsEnd ? step : -step));
    // Taken even at the end of the range, so the selection does not jump away.
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so enabling fires no event.
    _value = Clamp(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) SetAnchorsAlong(*fill, 0, t, direction);
    if (RectTransform* handle = handleRect.Get()) {
        // SetAnchorsAlong clears the size delta, so it is saved first.
        const Vector2 size = handle->sizeDelta;
        SetAnchorsAlong(*handle, t, t, direction);
        // The handle keeps its own length along the track.
        if (IsVertical(direction)) handle->sizeDelta = {0, size.y};
        else handle->sizeDelta = {size.x, 0};
    }
}

}  // namespace Engine
