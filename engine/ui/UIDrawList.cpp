/*
 * Builds the frame's list of UI graphics for drawing and hit tests, back to front.
 * CollectUIDrawList picks the canvases that start a walk and sorts them; Walk then descends each
 * one's hierarchy, appending an item per visible graphic and handing the current clip box down by
 * pointer. SortsItself ties the two halves together: a nested canvas it accepts starts a walk of
 * its own and is skipped in its parent's, so its graphics are not listed twice.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/content/AssetDatabase.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Disjoint boxes give a zero size instead of a negative one: spans 0 to 10 and 20 to 25 give x 20
// and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A nested canvas disabled on an active object fails this test, so its graphics stay in the
// enclosing canvas's walk.
bool SortsItself(const SceneObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c && c->overrideSorting && c->IsActiveAndEnabled() && object.Parent();
}

void Walk(const SceneObject& object, const Canvas& canvas, const Rect* clip, FontMetrics& metrics,
          std::vector<UIDrawItem>& out) {
    if (!object.ActiveInHierarchy()) return;
    // Has to outlive the recursion below, because clip is pointed at it and the children receive
    // that pointer. The mask also clips the graphics on its own object.
    Rect ownClip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
        if (const auto* rt = object.GetComponent<RectTransform>()) {
            ownClip = clip ? Intersect(*clip, rt->WorldRect()) : rt->WorldRect();
            clip = &ownClip;
        }
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        UIDrawItem item;
        item.graphic = g;
        item.canvas = &canvas;
        item.rect = g->GetRectTransform().WorldRect();
        if (clip) {
            if (!Overlaps(item.rect, *clip)) continue;
            item.clipped = true;
            item.clip = *clip;
        }
        item.color = g->DrawColor();
        if (auto* image = ObjectCast<Image>(g)) item.sprite = image->sprite;
        if (auto* text = ObjectCast<TextGraphic>(g)) {
            item.isText = true;
            item.caret = text->caretIndex;
            // Font sizes are in UI units, like the rects: a scaled screen
            // canvas draws its text at the scaled pixel size. A field being
            // edited is not refitted under its caret.
            const float scale = canvas.IsScreenSpace() ? canvas.ScreenScale() : 1.0f;
            if (item.caret >= 0) {
                item.runs = text->Runs();
                // Runs gives unscaled sizes, so 14 at scale 2 becomes 28 here. Fitted takes the
                // scale itself, and its runs must not be scaled again.
                if (scale != 1)
                    for (TextRun& run : item.runs) run.size *= scale;
            } else {
                item.runs = text->Fitted(item.rect.width, item.rect.height, scale, metrics).runs;
            }
            if (item.caret >= 0 && item.runs.empty()) {
                // An empty field still shows its caret, in the label's style.
                TextRun style;
                style.color = text->DrawColor();
                style.size = text->fontSize * scale;
                item.runs.push_back(style);
            }
            item.alignment = text->alignment;
        }
        out.push_back(std::move(item));
    }
    for (Transform* child : object.GetTransform().Children())
        if (!SortsItself(child->GetSceneObject())) Walk(child->GetSceneObject(), canvas, clip, metrics, out);
}
}  // namespace

std::vector<UIDrawItem> CollectUIDrawList(SceneHost& host) {
    std::vector<const Canvas*> roots;
    for (Component* c : host.LiveComponents()) {
        auto* canvas = ObjectCast<Canvas>(c);
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        // A nested canvas that does not sort itself is reached through its root's walk; starting
        // one here too would list its graphics twice.
        if (&canvas->RootCanvas() != canvas && !SortsItself(canvas->GetSceneObject())) continue;
        roots.push_back(canvas);
    }
    // The sort is stable, so canvases equal in rank and sortingOrder keep the order in which
    // LiveComponents gave them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const int ra = ModeRank(a->RootCanvas().renderMode), rb = ModeRank(b->RootCanvas().renderMode);
        if (ra != rb) return ra < rb;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UIDrawItem> out;
    if (roots.empty()) return out;
    const AssetDatabase* assets = AssetDatabase::TryCurrent();
    FontMetrics& metrics = FontMetrics::For(assets ? assets->ContentDir() : std::filesystem::path());
    for (const Canvas* canvas : roots) Walk(canvas->GetSceneObject(), canvas->RootCanvas(), nullptr, metrics, out);
    return out;
}

}  // namespace Engine
