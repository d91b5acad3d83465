/*
 * Enters the UI components in the registry under fixed names, the two menu enums first with a name
 * for each value. It keeps no state of its own; everything goes into the registry passed in.
 */
#include "framework/ui/RegisterUI.h"

#include "engine/reflect/Registry.h"
#include "framework/ui/AutoScroll.h"
#include "framework/ui/GraphicColorSwitcher.h"
#include "framework/ui/MenuBase2.h"
#include "framework/ui/MenuFinder.h"
#include "framework/ui/SelectThisOnEnable.h"
#include "framework/ui/SetImageColor.h"
#include "framework/ui/TextLocalizatorTMP.h"
#include "framework/ui/TextLocalizatorUGUI.h"

namespace Varrow::UI {

void RegisterUI(Engine::Registry& registry) {
    using Menu = MenuBase2;
    // The same name and value pairs stand in EnumMembers in MenuBase2.h, so a new state or close
    // action has to be added in both places.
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
    registry.Type<AutoScroll>("AutoScroll");
    registry.Type<GraphicColorSwitcher>("GraphicColorSwitcher");
    registry.Type<SetImageColor>("SetImageColor");
}

}  // namespace Varrow::UI
