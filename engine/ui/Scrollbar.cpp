/*
 * Turns presses and drags into a value and places the handle to match. Pointer positions become
 * track fractions, then values; Set clamps, stores and redraws before it notifies listeners.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>


namespace Engine {

float Scrollbar::Clamp(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) value = std::round(value * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    return value;
}

void Scrollbar::Set(float value, bool notify) {
    value = Clamp(value);
    // Compared after snapping, so a drag within one step notifies nobody.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_value);
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

float Scrollbar::PointerAlong(Vector2 point) const {
    return PositionOnTrack(*GetComponent<RectTransform>(), handleRect.Get(), nullptr, point, direction);
}

float Scrollbar::ValueForCentre(float t) const {
    const float free = 1 - _size;
    // A handle filling the track has no room to move; keeping the value also avoids dividing by
    // zero.
    if (free <= 0) return _value;
    // Size 0.2 and centre 0.3 give (0.3 - 0.1) / 0.8 = 0.25. The result may leave 0..1; Set clamps
    // it.
    return (t - _size * 0.5f) / free;
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    const float t = PointerAlong(data.position);
    const float start = _value * (1 - _size);
    const bool onHandle = t >= start && t <= start + _size;
    // Remembering the offset from the centre keeps a grabbed handle from jumping on the first
    // drag.
    _grab = onHandle ? t - (start + _size * 0.5f) : 0;
    if (!onHandle) SetValue(ValueForCentre(t));
}

void Scrollbar::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetValue(ValueForCentre(PointerAlong(data.position) - _grab));
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Describe exposes both fields directly, so they may hold values that never passed the
    // setters.
    _value = Clamp(_value);
    _size = std::clamp(_size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (RectTransform* handle = handleRect.Get()) {
        const float start = _value * (1 - _size);
        SetAnchorsAlong(*handle, start, start + _size, direction);
    }
}

}  // namespace Engine
