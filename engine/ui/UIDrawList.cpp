#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
int ModeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

void Walk(const SceneObject& object, const Canvas& canvas, FontMetrics& metrics, std::vector<UIDrawItem>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        UIDrawItem item;
        item.graphic = g;
        item.canvas = &canvas;
        item.rect = g->GetRectTransform().WorldRect();
        item.color = g->DrawColor();
        if (auto* image = dynamic_cast<Image*>(g)) item.sprite = image->sprite;
        if (auto* text = dynamic_cast<TextGraphic*>(g)) {
            item.isText = true;
            // Font sizes are in UI units, like the rects: a scaled screen
            // canvas draws its text at the scaled pixel size.
            const float scale = canvas.IsScreenSpace() ? canvas.ScreenScale() : 1.0f;
            item.runs = text->Fitted(item.rect.width, item.rect.height, scale, metrics).runs;
            item.alignment = text->alignment;
        }
        out.push_back(std::move(item));
    }
    for (Transform* child : object.GetTransform().Children()) Walk(child->GetSceneObject(), canvas, metrics, out);
}
}  // namespace

std::vector<UIDrawItem> CollectUIDrawList(Runtime& runtime) {
    std::vector<const Canvas*> roots;
    for (Component* c : runtime.LiveComponents()) {
        auto* canvas = dynamic_cast<Canvas*>(c);
        if (!canvas || !canvas->IsActiveAndEnabled() || &canvas->RootCanvas() != canvas) continue;
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const int ra = ModeRank(a->renderMode), rb = ModeRank(b->renderMode);
        if (ra != rb) return ra < rb;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UIDrawItem> out;
    if (roots.empty()) return out;
    FontMetrics& metrics = FontMetrics::For(runtime.Options().contentDir);
    for (const Canvas* canvas : roots) Walk(canvas->GetSceneObject(), *canvas, metrics, out);
    return out;
}

}  // namespace Engine
