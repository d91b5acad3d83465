/*
 * Turns a direction, a submit or a cancel into an action on the event system's selected control.
 * The input callbacks end in Move, Submit or Cancel, and each of these starts from
 * CurrentSelection, which asks the event system anew, so no selection is cached here. The
 * remembered stick direction gates OnNavigate alone; a direct call to Move bypasses it.
 * PressOnCancel answers the walk that Cancel makes up the hierarchy, and SelectedTint follows the
 * selection by polling it in its late update.
 */
#include "engine/ui/SelectionNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/ObjectCast.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

bool Usable(const Selectable* s) {
    return s && s->IsActiveAndEnabled() && s->IsInteractable() && s->GetComponent<RectTransform>();
}

// Dereferences the RectTransform unchecked, so call it only on a control that has passed Usable.
Vector2 CentreOf(const Selectable& s) { return s.GetComponent<RectTransform>()->ScreenRect().Center(); }

// Another control's graphic is the topmost at the centre of `s` (an open menu
// or a dropdown list's blocker lies over it).
bool Covered(const EventSystem& es, const Selectable& s, std::vector<Graphic*>& hits) {
    es.RaycastAll(CentreOf(s), hits);
    // With no graphic hit at the centre, nothing can lie over the control, so it stays selectable.
    if (hits.empty()) return false;
    // Walks up from the hit graphic, so a control's own child, such as its label, does not count
    // as a cover.
    for (const SceneObject* o = &hits.front()->GetSceneObject(); o; o = o->Parent())
        if (o == &s.GetSceneObject()) return false;
    return true;
}

// The nearest component of type H on `object` or above.
template <class H>
H* FindHandlerAs(SceneObject* object) {
    // A disabled handler is skipped and the search goes on upwards.
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* h = ObjectCast<H>(c.get()); h && c->IsActiveAndEnabled()) return h;
    return nullptr;
}

MoveDirection ToMoveDirection(Vector2 d) {
    // A tie goes to the horizontal: (1, 1) gives Right.
    if (std::fabs(d.x) >= std::fabs(d.y)) return d.x >= 0 ? MoveDirection::Right : MoveDirection::Left;
    return d.y >= 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

Selectable* SelectionNavigator::CurrentSelection() {
    EventSystem* es = EventSystem::Current();
    SceneObject* selected = es ? es->SelectedObject() : nullptr;
    if (!selected || !selected->ActiveInHierarchy()) return nullptr;
    auto* s = selected->GetComponent<Selectable>();
    return Usable(s) ? s : nullptr;
}

bool SelectionNavigator::Move(Vector2 direction) {
    EventSystem* es = EventSystem::Current();
    // A zero vector has no direction, and normalizing it would divide by zero.
    if (!es || glm::length(direction) <= 0) return false;
    const Vector2 dir = glm::normalize(direction);
    Selectable* from = CurrentSelection();
    // Only the nearest enabled move handler is asked. If it declines, the selection moves;
    // handlers further up are not tried.
    if (from)
        if (auto* h = FindHandlerAs<IMoveHandler>(&from->GetSceneObject()); h && h->OnMove(ToMoveDirection(dir))) return true;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Component* c : SceneHost::Current().LiveComponents()) {
        auto* s = ObjectCast<Selectable>(c);
        // The order matters: Usable rules out null and a missing RectTransform before the later
        // tests use them, and the raycast in Covered comes last because it costs the most.
        if (!Usable(s) || s == from || !s->navigable || Covered(*es, *s, _hits)) continue;
        const Vector2 centre = CentreOf(*s);
        float score;
        if (!from) {
            // The lowest score wins, so height is negated: a centre at y 900 scores -900 and beats
            // one at 500.
            score = -centre.y;  // the topmost first
        } else {
            const Vector2 offset = centre - CentreOf(*from);
            const float distance = glm::length(offset);
            const float along = glm::dot(offset, dir);
            // along / distance is the cosine of the angle, and cos 60 is 0.5. The zero test also
            // guards the division below.
            if (distance <= 0 || along < distance * 0.5f) continue;  // more than 60 degrees off
            // The factor runs from 1 straight ahead to 1.5 at 60 degrees: a control 100 away
            // straight ahead scores 100 and beats one 80 away at 60 degrees, which scores 120.
            score = distance * (2.0f - along / distance);
        }
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (!best) return false;
    es->SetSelectedObject(&best->GetSceneObject());
    return true;
}

bool SelectionNavigator::Submit() {
    // The cast is made on the selectable itself, so other components on its object are not asked.
    auto* handler = ObjectCast<ISubmitHandler>(CurrentSelection());
    if (!handler) return false;
    handler->OnSubmit();
    return true;
}

bool SelectionNavigator::Cancel() {
    Selectable* selected = CurrentSelection();
    // Unlike Move, a handler that declines does not end the search; the next one up is asked.
    for (SceneObject* o = selected ? &selected->GetSceneObject() : nullptr; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* h = dynamic_cast<ICancelHandler*>(c.get()); h && c->IsActiveAndEnabled() && h->OnCancel()) return true;
    return false;
}

void SelectionNavigator::OnNavigate(const CallbackContext& context) {
    // The canceled phase counts as rest, so the next push in the same direction is fresh again.
    const Vector2 v = context.Canceled() ? Vector2{0, 0} : context.ReadValueAsVector2();
    // Each axis becomes -1, 0 or 1 with a dead zone of 0.5: (0.8, 0.6) gives (1, 1), which the
    // next step cuts to (1, 0).
    auto quantise = [](float a) { return a > 0.5f ? 1 : (a < -0.5f ? -1 : 0); };
    int dx = quantise(v.x), dy = quantise(v.y);
    if (dx != 0 && dy != 0) (std::fabs(v.x) >= std::fabs(v.y) ? dy : dx) = 0;  // the stronger axis wins
    const bool fresh = (dx != _dx || dy != _dy) && (dx != 0 || dy != 0);
    // Stored even when nothing moves, since a return to rest must be remembered too.
    _dx = dx;
    _dy = dy;
    if (fresh) Move({float(dx), float(dy)});
}

void SelectionNavigator::OnSubmit(const CallbackContext& context) {
    if (context.Performed()) Submit();
}

void SelectionNavigator::OnCancel(const CallbackContext& context) {
    if (context.Performed()) Cancel();
}

// ---------------------------------------------------------------- cancel

bool PressOnCancel::OnCancel() {
    // Declining lets Cancel go on to handlers further up.
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

// ---------------------------------------------------------------- tint

void SelectedTint::OnCreate() {
    if (!target) target = GetComponent<Selectable>();
    if (auto* g = GetComponent<Graphic>()) _normal = g->GetColor();
}

Graphic* SelectedTint::TintedGraphic() {
    if (!_graphic) _graphic = GetComponent<Graphic>();
    return _graphic.Get();
}

void SelectedTint::OnLateUpdate() {
    Graphic* g = TintedGraphic();
    if (!g) return;
    const bool selected = target && target->IsSelected();
    if (selected == _tinted) return;
    // Taken at the moment of selection, so a colour set while unselected is the one restored
    // later.
    if (selected) _normal = g->GetColor();
    g->SetColor(selected ? selectedColor : _normal);
    _tinted = selected;
}

void SelectedTint::OnDisable() {
    // Puts the colour back, and clearing the flag lets the tint be applied again after enabling.
    if (_tinted)
        if (Graphic* g = TintedGraphic()) g->SetColor(_normal);
    _tinted = false;
}

}  // namespace Engine
