/*
 * Keeps a flat list of graphics and answers which of them lie under a screen point, topmost first.
 * Add and Remove maintain the list through the slot stored in each graphic. Raycast drops graphics
 * by flags and rectangle, Describe checks masks, canvas and groups and notes the place in the
 * hierarchy, and DrawsBefore orders what is left. Hit records stay in _hits between calls, so one
 * Raycast must finish before another starts on the same object.
 */
#include "engine/ui/RaycastTargets.h"

#include <algorithm>

#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
// False for a canvas without a parent; Describe still finds that one as the topmost.
bool SortsItself(const SceneObject& object, const Canvas& c) {
    return c.overrideSorting && c.IsActiveAndEnabled() && object.Parent();
}

std::uint32_t IndexIn(const std::vector<Transform*>& list, const Transform* t) {
    return std::uint32_t(std::find(list.begin(), list.end(), t) - list.begin());
}
}  // namespace

RaycastTargets& RaycastTargets::Current() { return GetService<RaycastTargets>(); }

void RaycastTargets::Add(Graphic& g) {
    // A slot of 0 or more means the graphic is already listed.
    if (g._targetSlot >= 0) return;
    g._targetSlot = int(_graphics.size());
    _graphics.push_back(&g);
    ++_version;
}

void RaycastTargets::Remove(Graphic& g) {
    const int slot = g._targetSlot;
    if (slot < 0 || std::size_t(slot) >= _graphics.size() || _graphics[std::size_t(slot)] != &g) return;
    // Filling the gap with the last entry avoids shifting the rest: taking B out of A, B, C, D
    // leaves A, D, C. If g is itself the last, the next line rewrites its own slot, so -1 has to
    // be set afterwards.
    _graphics[std::size_t(slot)] = _graphics.back();
    _graphics[std::size_t(slot)]->_targetSlot = slot;
    _graphics.pop_back();
    g._targetSlot = -1;
    ++_version;
}

bool RaycastTargets::Describe(Graphic& g, Vector2 p, Hit& hit) const {
    // Up from the graphic: the canvas it is drawn with is the nearest one
    // sorted on its own, else the topmost; masks clip from there down.
    const SceneObject& self = g.GetSceneObject();
    const Canvas* sorter = nullptr;
    const Canvas* top = nullptr;
    bool inside = true;
    for (const SceneObject* o = &self; o; o = o->Parent()) {
        // The mask test comes before this object's canvas is looked at, so a mask beside the
        // sorting canvas still clips, while masks above it do not.
        if (!sorter) {
            if (const RectMask* mask = o->GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled())
                if (const auto* rt = o->GetComponent<RectTransform>()) inside = inside && rt->WorldRect().Contains(p);
        }
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            if (!sorter && SortsItself(*o, *c)) sorter = c;
            top = c;
        }
    }
    const Canvas* root = sorter ? sorter : top;
    if (!root || !inside || !root->IsActiveAndEnabled() || !root->RootCanvas().IsScreenSpace()) return false;
    if (!CanvasGroup::AllowsRaycasts(self)) return false;
    hit.graphic = &g;
    hit.root = root;
    hit.path.clear();
    const auto& components = self.Components();
    std::uint32_t index = 0;
    while (index < components.size() && components[index].get() != &g) ++index;
    hit.path.push_back(index);
    const SceneObject* rootObject = &root->GetSceneObject();
    // Component 2 on the root's child 3 pushes 2, then 3, and reads 3, 2 once reversed.
    for (const SceneObject* o = &self; o != rootObject; o = o->Parent()) {
        const Transform* t = &o->GetTransform();
        hit.path.push_back(IndexIn(t->Parent()->Children(), t));
    }
    std::reverse(hit.path.begin(), hit.path.end());  // root first; the component index last
    return true;
}

bool RaycastTargets::DrawsBefore(const Hit& a, const Hit& b) {
    if (a.root != b.root) {
        const int ra = ModeRank(a.root->RootCanvas().renderMode), rb = ModeRank(b.root->RootCanvas().renderMode);
        if (ra != rb) return ra < rb;
        if (a.root->sortingOrder != b.root->sortingOrder) return a.root->sortingOrder < b.root->sortingOrder;
        // Then in creation order, as the runtime lists its components.
        for (const Component* c : SceneHost::Current().LiveComponents()) {
            if (c == a.root) return true;
            if (c == b.root) return false;
        }
        return false;
    }
    // One canvas: depth first, a parent before its children (its object part
    // is a prefix of theirs); on one object, component order.
    const std::size_t na = a.path.size() - 1, nb = b.path.size() - 1;
    // The component index is left out here, as it must not meet a child index: for 0, 2 (component
    // 2 of child 0) and 0, 1, 0 (a child of that object) only the leading 0 is compared, and the
    // shorter path draws first.
    for (std::size_t i = 0; i < std::min(na, nb); ++i)
        if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
    if (na != nb) return na < nb;
    return a.path.back() < b.path.back();
}

void RaycastTargets::Raycast(Vector2 p, std::vector<Graphic*>& out) {
    ++_raycasts;
    out.clear();
    std::size_t count = 0;
    for (Graphic* g : _graphics) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        if (!g->GetRectTransform().WorldRect().Contains(p)) continue;
        if (count == _hits.size()) _hits.emplace_back();
        // A rejected graphic leaves count as it was, so the next candidate reuses the record.
        if (Describe(*g, p, _hits[count])) ++count;
    }
    // Few hits: an insertion sort, topmost (drawn last) first, without allocating.
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i; j > 0 && DrawsBefore(_hits[j - 1], _hits[j]); --j) std::swap(_hits[j - 1], _hits[j]);
    for (std::size_t i = 0; i < count; ++i) out.push_back(_hits[i].graphic);
}

}  // namespace Engine
