#pragma once
// Pointer notifications the event system sends to components. A component
// receives one by deriving from the matching handler interface; the event
// goes to the hit object or, failing that, to its nearest ancestor with a
// component that handles it.

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    Vector2 position{0, 0};      // screen pixels, origin at the bottom left
    SceneObject* hit = nullptr;  // the topmost hit graphic's object (valid within the call)
    Vector2 pressPosition{0, 0};  // where the primary button went down
    Vector2 delta{0, 0};          // pointer movement since the previous frame
    Vector2 scrollDelta{0, 0};    // wheel notches of this frame (Input::MouseScrollDelta)
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData&) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData&) = 0;
};

// The wheel: the nearest scroll handler of the object under the pointer
// or above gets OnScroll in every frame in which the wheel turned.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData&) = 0;
};

// Dragging: the nearest drag handler of the pressed object or above gets
// OnBeginDrag once the pointer has moved past the event system's drag
// threshold (at once for a handler that asks for no threshold), OnDrag in
// every later frame in which the pointer moved while held, and OnEndDrag on
// release. A release that ends a drag gives no click.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
    // Controls that follow the pointer from the press on (sliders) start
    // dragging without the threshold.
    virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace Engine
