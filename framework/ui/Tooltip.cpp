/*
 * Shows a panel after an optional delay and, while it is shown, sizes and places it again in each
 * late update. Show stores the offset and starts a routine that ends in ShowNow, which sets the
 * flag OnLateUpdate checks. Placing first fits the height to the text, then moves the pivot, then
 * pushes the result back inside the canvas.
 */
#include "framework/ui/Tooltip.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FontMetrics.h"

namespace Varrow::UI {

void Tooltip::Show(const Engine::Vector3& offset, float delay) {
    _offset = offset;
    _activationDelay = delay;
    GetSceneObject().SetActive(true);
    // Drops an earlier show that is still waiting, so only the newest delay counts.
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
    // Read before any fitting changes the height; FitToText starts from this value every time, so
    // growth does not add up from frame to frame.
    _authoredHeight = GetComponent<Engine::RectTransform>()->sizeDelta.y;
    if (TooltipText) TooltipText->wrap = true;
    Hide();
}

void Tooltip::OnLateUpdate() {
    if (_isInShow) Place();
}

void Tooltip::FitToText() {
    Engine::RichTextLabel* label = TooltipText.Get();
    auto& rect = *GetComponent<Engine::RectTransform>();
    // With the vertical anchors apart, sizeDelta.y is an offset from the anchored span and not the
    // height, so the sum below would not hold.
    if (!label || !label->wrap || rect.anchorMin.y != rect.anchorMax.y) return;
    // The text box's height at the authored panel height, and how much it
    // grows per unit the panel grows.
    const Engine::RectTransform& textRect = label->GetRectTransform();
    const float current = rect.sizeDelta.y;
    rect.sizeDelta.y = _authoredHeight;
    const float authoredPx = textRect.WorldRect().height;
    rect.sizeDelta.y = _authoredHeight + 1;
    const float perUnit = textRect.WorldRect().height - authoredPx;
    rect.sizeDelta.y = current;
    // A text box that does not grow with the panel gains nothing from a taller one, and zero would
    // be a divisor below.
    if (perUnit <= 0) return;

    // Measured in the box it is drawn in now, as the canvas draws it, so the
    // label's remembered fit serves the drawing as well.
    const Engine::Rect box = textRect.WorldRect();
    const Engine::Canvas* canvas = _parentCanvas ? &_parentCanvas->RootCanvas() : nullptr;
    const float scale = canvas && canvas->IsScreenSpace() ? canvas->ScreenScale() : 1.0f;
    const Engine::AssetDatabase* assets = Engine::AssetDatabase::TryCurrent();
    Engine::FontMetrics& metrics = Engine::FontMetrics::For(assets ? assets->ContentDir() : std::filesystem::path());
    const Engine::TextBlockSize text = label->Fitted(box.width, box.height, scale, metrics).size;
    float need = authoredPx;
    if (text.lines > 0) {
        // What the authored box leaves beyond one average line is kept as a margin around longer
        // text.
        const float room = std::max(0.0f, authoredPx - text.height / float(text.lines));
        need = std::max(authoredPx, text.height + room);
    }
    rect.sizeDelta.y = _authoredHeight + (need - authoredPx) / perUnit;
}

void Tooltip::Place() {
    FitToText();
    Engine::Vector3 point = _offset;
    if (MouseFollow) point += Engine::Input::MousePosition();
    const Engine::Canvas* canvas = _parentCanvas.Get();
    if (canvas && canvas->renderMode == Engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera) point.z = 0;
    auto& rect = *GetComponent<Engine::RectTransform>();
    rect.SetPivotPosition({point.x, point.y});

    // Kept inside the canvas: the panel, with its background if that hangs below it.
    if (!canvas) return;
    Engine::Rect box = rect.WorldRect();
    // Only a background below this transform moves along with the panel, so any other is left out
    // of the box.
    if (Engine::SceneObject* back = TooltipBackground.Get(); back && back->GetTransform().IsChildOf(GetTransform()))
        if (auto* backRect = back->GetComponent<Engine::RectTransform>()) {
            const Engine::Rect b = backRect->WorldRect();
            const float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
            box = {x0, y0, std::max(box.x + box.width, b.x + b.width) - x0, std::max(box.y + box.height, b.y + b.height) - y0};
        }
    const Engine::Rect area = canvas->RootCanvas().RootLayout().rect;
    // Too big for the canvas: its left and top edges show.
    auto shift = [](float lo, float size, float areaLo, float areaSize, bool keepLow) {
        // Returns the move along one axis: a box from 1800 to 2100 in an area from 0 to 1920 gives
        // -180, and one already inside gives 0.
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
