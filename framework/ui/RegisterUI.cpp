#include "framework/ui/RegisterUI.h"

#include "engine/reflect/Registry.h"
#include "framework/ui/AnimatedIntCountDrawer.h"
#include "framework/ui/ChangeIntValueInText.h"
#include "framework/ui/MenuBase2.h"
#include "framework/ui/MenuFinder.h"
#include "framework/ui/SelectThisOnEnable.h"
#include "framework/ui/TextLocalizatorTMP.h"
#include "framework/ui/TextLocalizatorUGUI.h"
#include "framework/ui/TextTyper.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipTrigger.h"
#include "framework/ui/VersionLabel.h"

namespace Varrow::UI {

void RegisterUI(Engine::Registry& registry) {
    using Menu = MenuBase2;
    registry.Enum<Menu::MenuStates>("MenuBase2.MenuStates",
                                    {{"Closed", Menu::MenuStates::Closed}, {"Opened", Menu::MenuStates::Opened}});
    registry.Enum<Menu::CloseAction>("MenuBase2.CloseAction", {{"Disable", Menu::CloseAction::Disable},
                                                               {"Destroy", Menu::CloseAction::Destroy},
                                                               {"DoNothing", Menu::CloseAction::DoNothing}});
    registry.Type<MenuBase2>("MenuBase2");
    MenuBase2::RegisterHooks(registry);
    registry.Type<SelectThisOnEnable>("SelectThisOnEnable");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    registry.Type<MenuFinder>("MenuFinder");
#pragma GCC diagnostic pop
    registry.Type<TextLocalizatorTMP>("TextLocalizatorTMP");
    registry.Type<TextLocalizatorUGUI>("TextLocalizatorUGUI");
    // Text widgets.
    registry.Type<VersionLabelTMP>("VersionLabelTMP");
    registry.Type<VersionLabelUGUI>("VersionLabelUGUI");
    registry.Type<TextTyperTMP>("TextTyperTMP");
    registry.Type<TextTyperUGUI>("TextTyperUGUI");
    registry.Type<AnimatedIntCountDrawer>("AnimatedIntCountDrawer");
    registry.Type<ChangeIntValueInText>("ChangeIntValueInText");
    // Tooltips.
    registry.Type<Tooltip>("Tooltip");
    registry.Type<TooltipTrigger>("TooltipTrigger");
}

}  // namespace Varrow::UI
