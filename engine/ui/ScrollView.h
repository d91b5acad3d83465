#pragma once
// ScrollView: moves a content box inside a viewport box that clips it (give
// the viewport a RectMask). Dragging anywhere over the view moves the
// content along the enabled axes, kept within its bounds (no overscroll);
// linked scrollbars show and set the position.
//
// Normalized position per axis, 0..1: horizontal 0 shows the content's left
// edge, 1 its right edge; vertical 0 shows its bottom, 1 its top. Content no
// larger than the viewport along an axis stays at its left or top edge.
// Scrollbars: value = the normalized position of their axis, size = the
// viewport's share of the content. A scrollbar set by the player or by code
// (AutoScroll) moves the content; moving the content sets the scrollbars
// without notifying them.
//
// The mouse wheel over the view scrolls it by scrollSensitivity UI units a
// notch: turned up (away from the player) it shows more of the content's top,
// to the right more of its right. A view that scrolls only sideways takes the
// wheel's up and down as left and right.

#include "engine/events/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // unset: the view's own box
    bool horizontal = false;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    float scrollSensitivity = 40;  // UI units a wheel notch moves the content
    Event<Vector2> OnValueChanged;  // the normalized position after a move

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);

    // The content follows the pointer from where it was pressed.
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    template <class B>
    static void Describe(B& t) {
        t.Field("content", &ScrollView::content);
        t.Field("viewport", &ScrollView::viewport);
        t.Field("horizontal", &ScrollView::horizontal);
        t.Field("vertical", &ScrollView::vertical);
        t.Field("horizontalScrollbar", &ScrollView::horizontalScrollbar);
        t.Field("verticalScrollbar", &ScrollView::verticalScrollbar);
        t.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
        t.Field("OnValueChanged", &ScrollView::OnValueChanged);
        t.Setter("VerticalNormalizedPosition", &ScrollView::SetVerticalNormalizedPosition);
        t.Setter("HorizontalNormalizedPosition", &ScrollView::SetHorizontalNormalizedPosition);
        t.template Requires<RectTransform>();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    Rect ViewRect() const;
    // Moves the content by `pixels` on screen, within its bounds.
    void MoveBy(Vector2 pixels);
    void MoveTo(Vector2 normalized, bool notify);
    void UpdateScrollbars();

    Event<float>::ListenerId _hListener = 0, _vListener = 0;
    Ref<Scrollbar> _hLinked, _vLinked;
    Rect _lastContent, _lastView;
};

}  // namespace Engine
