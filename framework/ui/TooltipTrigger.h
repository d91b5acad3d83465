#pragma once
// TooltipTrigger: shows a Tooltip while the pointer is on its UI element.
//
// Pointer enter: PointerEnter fires; then, with a TooltipRoot, the tooltip
// takes this trigger's picture (UseCustomImage), text (UseCustomText) or
// else localisation key (UseCustomLocalization, translated at once), as far
// as the tooltip has the matching part, and shows with this trigger's
// offset and delay. Pointer exit: PointerExit fires and the tooltip hides.
// What a trigger put into the tooltip stays there until another replaces it.
//
// The event system answers every enter with an exit, also for a trigger
// disabled or deactivated while the pointer is on it; so such a trigger
// still hides its tooltip (at the next pointer update).

#include <string>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "framework/ui/Tooltip.h"

namespace Varrow::UI {

class TooltipTrigger : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    Engine::Event<> PointerEnter;
    Engine::Event<> PointerExit;
    Engine::Ref<Tooltip> TooltipRoot;
    Engine::Vector3 Offset{0, 0, 0};
    float Delay = 0;
    bool UseCustomImage = false;
    bool UseCustomText = false;
    bool UseCustomLocalization = false;

    const std::string& CustomImage() const { return _customImage; }  // a sprite name; empty: none
    void SetCustomImage(std::string sprite) { _customImage = std::move(sprite); }
    const std::string& CustomText() const { return _customText; }
    void SetCustomText(std::string text) { _customText = std::move(text); }
    const std::string& LocalizationKey() const { return _localizationKey; }
    void SetLocalizationKey(std::string key) { _localizationKey = std::move(key); }

    void OnPointerEnter(const Engine::PointerEventData&) override;
    void OnPointerExit(const Engine::PointerEventData&) override;

    template <class B>
    static void Describe(B& t) {
        t.Field("PointerEnter", &TooltipTrigger::PointerEnter);
        t.Field("PointerExit", &TooltipTrigger::PointerExit);
        t.Field("TooltipRoot", &TooltipTrigger::TooltipRoot);
        t.Field("Offset", &TooltipTrigger::Offset);
        t.Field("Delay", &TooltipTrigger::Delay);
        t.Field("UseCustomImage", &TooltipTrigger::UseCustomImage);
        t.Field("_customImage", &TooltipTrigger::_customImage);
        t.Field("UseCustomText", &TooltipTrigger::UseCustomText);
        t.Field("_customText", &TooltipTrigger::_customText);
        t.Field("UseCustomLocalization", &TooltipTrigger::UseCustomLocalization);
        t.Field("_localizationKey", &TooltipTrigger::_localizationKey);
        t.Setter("CustomImage", &TooltipTrigger::SetCustomImage);
        t.Setter("CustomText", &TooltipTrigger::SetCustomText);
        t.Setter("LocalizationKey", &TooltipTrigger::SetLocalizationKey);
    }

private:
    std::string _customImage;
    std::string _customText;
    std::string _localizationKey;
};

}  // namespace Varrow::UI
