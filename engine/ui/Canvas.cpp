/*
 * Works out the UI scale and root box that layout starts from, and finds the topmost canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

float Canvas::ScreenScale() const {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return scaleFactor;
    // The smaller ratio wins, so the reference area still fits: 1920x1080 on a 960x1080 screen
    // gives min(0.5, 1) = 0.5.
    return scaleFactor * std::min(float(Screen::Width()) / referenceSize.x, float(Screen::Height()) / referenceSize.y);
}

RectTransform::Result Canvas::RootLayout() const {
    if (IsScreenSpace()) {
        const float s = ScreenScale();
        return {{0, 0, float(Screen::Width()), float(Screen::Height())}, {s, s}};
    }
    const auto* rt = GetComponent<RectTransform>();
    const Vector2 size = rt ? rt->sizeDelta : Vector2(0, 0);
    const Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, {1, 1}};
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    // No early exit: the last canvas found is the highest one.
    for (SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

}  // namespace Engine
