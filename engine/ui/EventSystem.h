#pragma once
// EventSystem: routes the pointer to the UI and keeps the selected object.
//
// The current event system is the earliest enabled one still alive. Each
// frame, in its OnUpdate, the current one reads the pointer through the
// Input facade (position, presence, primary button down and up) and:
//  1. hit-tests the screen-space canvases: the topmost graphic in draw order
//     (see UIDrawList.h) that is a raycast target, contains the pointer and
//     whose canvas groups block raycasts;
//  2. sends exit to the objects the pointer left (deepest first), then enter
//     to the objects it entered (deepest first): the hovered set is the hit
//     object and its ancestors; on each object every enabled component that
//     handles enter or exit gets it, in component order. Every enter is
//     answered by one exit while the component lives, also when it was
//     disabled or its object deactivated meanwhile (the exit then comes at
//     the next update). A mouse hovers wherever it is; a finger (touch
//     screen) only while it is down: enter comes in the frame of the press,
//     before down, and exit in the frame of the release, after up and click;
//  3. on press: down to the nearest handler of the hit object or above,
//     which becomes the press target; the selection moves to the pressed
//     selectable's object, or to none when the press hit no selectable;
//  4. while held: drag to the nearest drag handler of the pressed object or
//     above (begin once past `dragThreshold` pixels, then every move; see
//     IDragHandler);
//  5. on release (also in the frame of the press, for a quick tap): up to the press target, then click to the nearest click
//     handler of the hit object if it is the press target's object and no
//     drag started; a started drag gets its end.
//  6. when the wheel turned: scroll to the nearest scroll handler of the hit
//     object or above.
// Handlers may destroy or deactivate objects during a call; later calls of
// the same frame skip targets that are gone.
//
// The hit test of step 1 is skipped, its last answer kept, while nothing it
// reads changed: the same pointer (position, button, presence), screen size,
// no UI box moved (a rect transform's object; SceneHost::layoutChanges), no
// parent changed, no component turned on or off, no graphic joined or left
// the raycast targets, no press or release this frame and no scroll delivered
// the frame before. Layout fields written directly (a rect transform's
// anchors or size, a canvas group's blocksRaycasts) are not seen that way, so
// a kept answer is tested again after kRecheckFrames frames. The hover walk
// of step 2 is skipped likewise while the hit object, the parents and the
// live components stay the same: an idle pointer over an idle UI costs a few
// comparisons a frame.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;
class SceneObject;

class EventSystem : public Component {
public:
    Ref<SceneObject> firstSelected;
    bool sendPointerEvents = true;
    float dragThreshold = 10;  // pixels the pointer moves before a drag starts

    static EventSystem* Current();

    SceneObject* SelectedObject() const { return _selected.Get(); }
    void SetSelectedObject(SceneObject* object);

    // Raycast-target graphics under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // The same into `out` (cleared first): no allocation with a kept vector.
    void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) const;
    SceneObject* HoveredObject() const { return _hit.Get(); }

    template <class B>
    static void Describe(B& t) {
        t.Field("firstSelected", &EventSystem::firstSelected);
        t.Field("sendPointerEvents", &EventSystem::sendPointerEvents);
        t.Field("dragThreshold", &EventSystem::dragThreshold);
    }

    // Frames a kept hit-test answer serves at most (see the header comment).
    static constexpr int kRecheckFrames = 10;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ProcessPointer();
    // Exit to the components no longer hovered, then enter to the new ones.
    void UpdateHovered(SceneObject* hit, const PointerEventData& data);

    Ref<SceneObject> _selected;
    Ref<SceneObject> _hit;
    std::vector<Ref<Component>> _hovered;  // components that got enter, deepest first
    std::vector<Ref<Component>> _hoveredNext;  // kept for UpdateHovered: no allocation
    std::vector<Graphic*> _hits;
    Ref<Component> _pressTarget;
    Ref<Component> _dragTarget;
    bool _dragging = false;
    Vector2 _pressPosition{0, 0};
    Vector2 _lastPosition{0, 0};
    // What the last hit test read (see the header comment).
    struct HitInputs {
        Vector2 position{0, 0};
        bool over = false;
        int width = 0, height = 0;
        std::uint64_t layout = 0, activations = 0, targets = 0;
        bool operator==(const HitInputs&) const = default;
    };
    HitInputs _hitInputs;
    // What the last hover walk read (see UpdateHovered).
    struct HoverInputs {
        const SceneObject* hit = nullptr;
        std::uint64_t layout = 0, activations = 0;
        bool operator==(const HoverInputs&) const = default;
    };
    HoverInputs _hoverInputs;
    int _hitAge = -1;  // frames the kept answer has served; -1: none kept
};

}  // namespace Engine
