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

}  // namespace Engine
