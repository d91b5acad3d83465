/*
 * Fills the tooltip from the trigger's own settings before showing it, and hides it when the
 * pointer leaves. Every trigger sharing a tooltip overwrites the same parts.
 */
#include "framework/ui/TooltipTrigger.h"

namespace Varrow::UI {

void TooltipTrigger::OnPointerEnter(const Engine::PointerEventData&) {
    PointerEnter.Invoke();
    Tooltip* tooltip = TooltipRoot.Get();
    // The event has already fired by now, so its listeners hear of the pointer even without a
    // tooltip.
    if (!tooltip) return;
    if (UseCustomImage && tooltip->TooltipImage) tooltip->TooltipImage->sprite = _customImage;
    if (UseCustomText) {
        if (tooltip->TooltipText) tooltip->TooltipText->SetText(_customText);
    } else if (UseCustomLocalization && tooltip->TooltipLocText) {
        tooltip->TooltipLocText->SetKey(_localizationKey);
        tooltip->TooltipLocText->Translate();
    }
    tooltip->Show(Offset, Delay);
}

void TooltipTrigger::OnPointerExit(const Engine::PointerEventData&) {
    PointerExit.Invoke();
    if (Tooltip* tooltip = TooltipRoot.Get()) tooltip->Hide();
}

}  // namespace Varrow::UI
