/*
 * Enters the UI toolkit's enums and component types in a Registry, each under a string name.
 * Everything happens in one function that keeps no state of its own; what a type exposes is listed
 * in its own class, as in RectTransform::Describe.
 */
#include "engine/ui/RegisterUI.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SelectionNavigator.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

void RegisterUI(Registry& registry) {
    // Names and values are paired by hand, so a new enumerator gets a name in this table only when
    // a row is added.
    registry.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", RenderMode::WorldSpace}});
    // Three rows of three, top to bottom and left to right. The compiler does not check that a
    // string matches the enumerator beside it.
    registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});
    // The string is separate from the template argument: renaming the class in C++ leaves the
    // registered name unchanged until the string is edited too.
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
    registry.Type<SelectionNavigator>("SelectionNavigator");
    registry.Type<SelectedTint>("SelectedTint");
}

}  // namespace Engine
