#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// Screen pixels per unit of the box's anchored position (its parent's scale).
Vector2 PositionScale(const RectTransform& rt) {
    const Vector2 scale = rt.Layout().scale;
    const Vector3& ls = rt.GetTransform().LocalScale();
    return {ls.x != 0 ? scale.x / ls.x : 1, ls.y != 0 ? scale.y / ls.y : 1};
}

// One axis: offset = content start - view start; 0 at normalized 0 and
// (view - content) at 1, or the far-edge rule when the content fits.
float Normalized(float offset, float contentLength, float viewLength) {
    const float range = contentLength - viewLength;
    if (range <= 0) return 1;
    return std::clamp(-offset / range, 0.0f, 1.0f);
}
}  // namespace

Rect ScrollView::ViewRect() const {
    if (const RectTransform* v = viewport.Get()) return v->WorldRect();
    return GetComponent<RectTransform>()->WorldRect();
}

Vector2 ScrollView::NormalizedPosition() const {
    const RectTransform* c = content.Get();
    if (!c) return {0, 1};
    const Rect cr = c->WorldRect(), vr = ViewRect();
    const float h = cr.width > vr.width ? Normalized(cr.x - vr.x, cr.width, vr.width) : 0;
    // Vertically the offset is taken from the top (1 shows the top).
    const float v = 1 - Normalized((vr.y + vr.height) - (cr.y + cr.height), cr.height, vr.height);
    return {h, cr.height > vr.height ? v : 1};
}

void ScrollView::MoveTo(Vector2 normalized, bool notify) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect cr = c->WorldRect(), vr = ViewRect();
    Vector2 delta{0, 0};
    // Horizontal: content's left edge at view.x - n * range.
    const float hr = std::max(0.0f, cr.width - vr.width);
    delta.x = (vr.x - std::clamp(normalized.x, 0.0f, 1.0f) * hr) - cr.x;
    // Vertical: content's top at view top + (1 - n) * range.
    const float vrange = std::max(0.0f, cr.height - vr.height);
    delta.y = (vr.y + vr.height + (1 - std::clamp(normalized.y, 0.0f, 1.0f)) * vrange) - (cr.y + cr.height);
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Vector2 s = PositionScale(*c);
    if (delta.x == 0 && delta.y == 0) {
        UpdateScrollbars();
        return;
    }
    c->anchoredPosition += Vector2(s.x != 0 ? delta.x / s.x : 0, s.y != 0 ? delta.y / s.y : 0);
    UpdateScrollbars();
    if (notify) OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::SetNormalizedPosition(Vector2 position) { MoveTo(position, true); }
void ScrollView::SetVerticalNormalizedPosition(float y) { MoveTo({NormalizedPosition().x, y}, true); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { MoveTo({x, NormalizedPosition().y}, true); }

void ScrollView::MoveBy(Vector2 pixels) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect cr = c->WorldRect(), vr = ViewRect();
    Vector2 n = NormalizedPosition();
    if (cr.width > vr.width) n.x = std::clamp(n.x - pixels.x / (cr.width - vr.width), 0.0f, 1.0f);
    if (cr.height > vr.height) n.y = std::clamp(n.y - pixels.y / (cr.height - vr.height), 0.0f, 1.0f);
    MoveTo(n, true);
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    // OnDrag of this frame adds the last move; this adds the way to the threshold.
    if (IsActiveAndEnabled()) MoveBy(data.position - data.pressPosition - data.delta);
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    MoveBy(data.delta);
}

void ScrollView::OnScroll(const PointerEventData& data) {
    const RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    Vector2 notches = data.scrollDelta;
    if (horizontal && !vertical && notches.x == 0) notches.x = -notches.y;
    // Up shows what is above: the content moves down; right moves it left.
    MoveBy(-notches * scrollSensitivity * PositionScale(*c));
}

void ScrollView::UpdateScrollbars() {
    const RectTransform* c = content.Get();
    if (!c) return;
    const Rect cr = c->WorldRect(), vr = ViewRect();
    _lastContent = cr;
    _lastView = vr;
    const Vector2 n = NormalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        h->SetSize(cr.width > 0 ? std::min(1.0f, vr.width / cr.width) : 1);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(cr.height > 0 ? std::min(1.0f, vr.height / cr.height) : 1);
        v->SetValueWithoutNotify(n.y);
    }
}

void ScrollView::OnEnable() {
    _hLinked = horizontalScrollbar;
    _vLinked = verticalScrollbar;
    if (Scrollbar* h = _hLinked.Get())
        _hListener = h->OnValueChanged.AddListener([this](float x) { MoveTo({x, NormalizedPosition().y}, true); });
    if (Scrollbar* v = _vLinked.Get())
        _vListener = v->OnValueChanged.AddListener([this](float y) { MoveTo({NormalizedPosition().x, y}, true); });
    // Keep the current position inside the bounds and show it.
    MoveTo(NormalizedPosition(), false);
}

void ScrollView::OnDisable() {
    if (Scrollbar* h = _hLinked.Get()) h->OnValueChanged.RemoveListener(_hListener);
    if (Scrollbar* v = _vLinked.Get()) v->OnValueChanged.RemoveListener(_vListener);
    _hLinked = nullptr;
    _vLinked = nullptr;
}

void ScrollView::OnLateUpdate() {
    // The content or the view changed size or place: show it on the bars.
    const RectTransform* c = content.Get();
    if (!c) return;
    if (c->WorldRect() != _lastContent || ViewRect() != _lastView) UpdateScrollbars();
}

}  // namespace Engine
