#include "engine/ui/RegisterUI.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

namespace Engine {

void RegisterUI(Registry& registry) {
    registry.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", RenderMode::WorldSpace}});
    registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});
    registry.Type<RectTransform>("RectTransform");
    registry.Type<Canvas>("Canvas");
    registry.Type<CanvasGroup>("CanvasGroup");
    registry.Type<Graphic>("Graphic");
    registry.Type<Image>("Image");
    registry.Type<TextGraphic>("TextGraphic");
    registry.Type<TextLabel>("TextLabel");
    registry.Type<RichTextLabel>("RichTextLabel");
    registry.Type<Selectable>("Selectable");
    registry.Type<Button>("Button");
    registry.Type<EventSystem>("EventSystem");
    // Controls.
    registry.Enum<SlideDirection>("SlideDirection", {{"LeftToRight", SlideDirection::LeftToRight},
                                                     {"RightToLeft", SlideDirection::RightToLeft},
                                                     {"BottomToTop", SlideDirection::BottomToTop},
                                                     {"TopToBottom", SlideDirection::TopToBottom}});
    registry.Type<Slider>("Slider");
    registry.Type<Toggle>("Toggle");
    registry.Type<Scrollbar>("Scrollbar");
    registry.Type<RectMask>("RectMask");
    registry.Type<ScrollView>("ScrollView");
    registry.Type<DropdownOption>("DropdownOption");
    registry.Type<Dropdown>("Dropdown");
    registry.Type<RichTextDropdown>("RichTextDropdown");
}

}  // namespace Engine
