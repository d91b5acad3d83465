#include "framework/ui/Tooltip.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Varrow::UI {

void Tooltip::Show(const Engine::Vector3& offset, float delay) {
    _offset = offset;
    _activationDelay = delay;
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    StartRoutine(ShowDelayed(_activationDelay));
}

void Tooltip::Hide() {
    HideNow();
    GetSceneObject().SetActive(false);
}

Engine::Routine Tooltip::ShowDelayed(float delay) {
    if (delay > 0) co_await Engine::WaitSeconds(delay);
    ShowNow();
}

void Tooltip::ShowNow() {
    if (TooltipBackground) TooltipBackground->SetActive(true);
    _isInShow = true;
    OnShow.Invoke();
}

void Tooltip::HideNow() {
    if (TooltipBackground) TooltipBackground->SetActive(false);
    _isInShow = false;
    OnHide.Invoke();
}

void Tooltip::OnStart() {
    _parentCanvas = GetComponentInParent<Engine::Canvas>();
    const Engine::Vector2 p = GetComponent<Engine::RectTransform>()->PivotPosition();
    _defaultOffset = {p.x, p.y, 0};
    Hide();
}

void Tooltip::OnLateUpdate() {
    if (_isInShow) Place();
}

void Tooltip::Place() {
    Engine::Vector3 point = _offset;
    if (MouseFollow) point += Engine::Input::MousePosition();
    const Engine::Canvas* canvas = _parentCanvas.Get();
    if (canvas && canvas->renderMode == Engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera) point.z = 0;
    auto& rect = *GetComponent<Engine::RectTransform>();
    rect.SetPivotPosition({point.x, point.y});

    // Kept inside the canvas: the panel, with its background if that hangs below it.
    if (!canvas) return;
    Engine::Rect box = rect.WorldRect();
    if (Engine::SceneObject* back = TooltipBackground.Get(); back && back->GetTransform().IsChildOf(GetTransform()))
        if (auto* backRect = back->GetComponent<Engine::RectTransform>()) {
            const Engine::Rect b = backRect->WorldRect();
            const float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
            box = {x0, y0, std::max(box.x + box.width, b.x + b.width) - x0, std::max(box.y + box.height, b.y + b.height) - y0};
        }
    const Engine::Rect area = canvas->RootCanvas().RootLayout().rect;
    // Too big for the canvas: its left and top edges show.
    auto shift = [](float lo, float size, float areaLo, float areaSize, bool keepLow) {
        if (size >= areaSize) return keepLow ? areaLo - lo : areaLo + areaSize - (lo + size);
        if (lo < areaLo) return areaLo - lo;
        if (lo + size > areaLo + areaSize) return areaLo + areaSize - (lo + size);
        return 0.0f;
    };
    const Engine::Vector2 by{shift(box.x, box.width, area.x, area.width, true),
                             shift(box.y, box.height, area.y, area.height, false)};
    if (by.x != 0 || by.y != 0) rect.SetPivotPosition(rect.PivotPosition() + by);
}

}  // namespace Varrow::UI
