#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RaycastTargets.h"

namespace Engine {

namespace {
// Enabled event systems, in the order they were enabled.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// The nearest component on `object` or above that implements H.
template <class H>
Component* FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (ObjectCast<H>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::Current() {
    auto& list = Systems();
    if (!list.empty() && list.front()) return list.front().Get();  // the usual case: no search
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    return list.empty() ? nullptr : list.front().Get();
}

void EventSystem::SetSelectedObject(SceneObject* object) { _selected = object; }

void EventSystem::OnEnable() {
    auto& list = Systems();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    _hovered.clear();
    _hit = nullptr;
    _pressTarget = nullptr;
    _dragTarget = nullptr;
    _dragging = false;
    _hitAge = -1;
    _hoverInputs = {};
}

void EventSystem::OnStart() {
    if (firstSelected && !_selected) _selected = firstSelected;
}

void EventSystem::OnUpdate() {
    if (Current() != this || !sendPointerEvents) return;
    ProcessPointer();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<Graphic*> hits;
    RaycastAll(p, hits);
    return hits;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<Graphic*>& out) const {
    // The maintained list of raycast targets, not the draw list: see RaycastTargets.h.
    RaycastTargets::Current().Raycast(p, out);
}

void EventSystem::ProcessPointer() {
    const Vector3 pointer = Input::MousePosition();
    PointerEventData data;
    data.position = {pointer.x, pointer.y};
    data.delta = data.position - _lastPosition;
    _lastPosition = data.position;

    // A finger is over the UI from its press to its release, a mouse always.
    const bool touch = Input::PointerIsTouch();
    const bool held = Input::GetMouseButton(0), down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    SceneObject* hit = nullptr;
    const bool over = touch ? held || down || up : Input::MousePresent();
    const HitInputs inputs{data.position, over, Screen::Width(), Screen::Height(),
                           SceneHost::Current().layoutChanges, Component::ActivationChanges(),
                           RaycastTargets::Current().Version()};
    if (!down && !up && _hitAge >= 0 && _hitAge < kRecheckFrames && inputs == _hitInputs) {
        ++_hitAge;  // nothing the test reads changed: its answer stands
        hit = over ? _hit.Get() : nullptr;
    } else {
        if (over) {
            RaycastAll(data.position, _hits);
            if (!_hits.empty()) hit = &_hits.front()->GetSceneObject();
        }
        _hitInputs = inputs;
        _hitAge = 0;
    }
    _hit = hit;
    data.hit = hit;
    UpdateHovered(hit, data);

    // A press and a release within one frame (a quick tap) give down, up and click.
    if (down) {
        Component* target = _hit ? FindHandler<IPointerDownHandler>(_hit.Get()) : nullptr;
        _pressTarget = target;
        if (!ObjectCast<Selectable>(target)) SetSelectedObject(nullptr);
        _pressPosition = data.position;
        _dragTarget = _hit ? FindHandler<IDragHandler>(_hit.Get()) : nullptr;
        _dragging = false;
        data.pressPosition = _pressPosition;
        if (auto* h = ObjectCast<IPointerDownHandler>(target)) h->OnPointerDown(data);
    }
    data.pressPosition = _pressPosition;
    if (auto* drag = ObjectCast<IDragHandler>(_dragTarget.Get());
        drag && _dragTarget->IsActiveAndEnabled() && (held || up)) {
        const Vector2 moved = data.position - _pressPosition;
        if (!_dragging && (!drag->UsesDragThreshold() || glm::length(moved) >= dragThreshold)) {
            _dragging = true;
            drag->OnBeginDrag(data);
        }
        if (_dragging && _dragTarget && (data.delta.x != 0 || data.delta.y != 0)) drag->OnDrag(data);
    }
    if (up) {
        Ref<Component> pressed = std::exchange(_pressTarget, nullptr);
        Ref<Component> dragged = std::exchange(_dragTarget, nullptr);
        const bool wasDragging = std::exchange(_dragging, false);
        if (auto* h = ObjectCast<IPointerUpHandler>(pressed.Get())) h->OnPointerUp(data);
        if (wasDragging) {
            if (auto* h = ObjectCast<IDragHandler>(dragged.Get())) h->OnEndDrag(data);
        } else {
            Component* click = _hit ? FindHandler<IPointerClickHandler>(_hit.Get()) : nullptr;
            if (click && pressed && &click->GetSceneObject() == &pressed->GetSceneObject())
                if (auto* h = ObjectCast<IPointerClickHandler>(click)) h->OnPointerClick(data);
        }
    }
    if (const Vector2 wheel = Input::MouseScrollDelta(); _hit && (wheel.x != 0 || wheel.y != 0)) {
        data.scrollDelta = wheel;
        if (auto* h = ObjectCast<IScrollHandler>(FindHandler<IScrollHandler>(_hit.Get()))) {
            h->OnScroll(data);
            _hitAge = -1;  // what it scrolled moved under the pointer: tested again next frame
        }
    }
    if (touch && !held) {
        // The finger left the screen: it hovers nothing any more.
        _hit = nullptr;
        data.hit = nullptr;
        UpdateHovered(nullptr, data);
    }
}

void EventSystem::UpdateHovered(SceneObject* hit, const PointerEventData& data) {
    // The hovered set is the live handlers on the hit object and above: with
    // the same hit, no component turned on or off and no parent changed, it
    // stands as it is.
    const HoverInputs inputs{hit, SceneHost::Current().layoutChanges, Component::ActivationChanges()};
    if (inputs == _hoverInputs) return;
    _hoverInputs = inputs;
    _hoveredNext.clear();
    for (SceneObject* o = hit; o; o = o->Parent())
        for (const auto& c : o->Components())
            if ((ObjectCast<IPointerEnterHandler>(c.get()) || ObjectCast<IPointerExitHandler>(c.get())) &&
                c->IsActiveAndEnabled())
                _hoveredNext.emplace_back(c.get());
    // Most frames nothing entered or left: no calls and no copies.
    if (_hoveredNext == _hovered) return;
    const std::vector<Ref<Component>> hovered = _hoveredNext;
    // Handlers may change the hierarchy or this system: walk local copies.
    const auto old = std::exchange(_hovered, hovered);
    for (const auto& c : old)
        if (c && std::find(hovered.begin(), hovered.end(), c) == hovered.end())
            if (auto* h = ObjectCast<IPointerExitHandler>(c.Get())) h->OnPointerExit(data);
    for (const auto& c : hovered)
        if (c && std::find(old.begin(), old.end(), c) == old.end())
            if (auto* h = ObjectCast<IPointerEnterHandler>(c.Get())) h->OnPointerEnter(data);
}

}  // namespace Engine
