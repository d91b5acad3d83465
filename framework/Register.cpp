// The framework's registration list: every component type, data-asset type,
// enum and start-up hook of the framework, grouped by folder, one line each.
// Names come from the type (PlainTypeName), enum members from EnumMembers.

#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/AutoUpdateOption.h"
#include "framework/ChangeRendererSorting.h"
#include "framework/InputType.h"
#include "framework/Localization.h"
#include "framework/RandomisedSet.h"
#include "framework/audio/PlayAudioIfNot.h"
#include "framework/audio/RandomAudioPlayer.h"
#include "framework/inputs/AssetActionMapHandler.h"
#include "framework/inputs/ControllerWatcher.h"
#include "framework/inputs/CustomActionMapHandler.h"
#include "framework/inputs/InputAxisHandler.h"
#include "framework/inputs/InputHandlersGroup.h"
#include "framework/inputs/InputKeyHandlers.h"
#include "framework/pools/PoolableObject.h"
#include "framework/rules/ComparisonRule.h"
#include "framework/rules/ComponentSearchRule.h"
#include "framework/rules/PropertyEffect.h"
#include "framework/timers/SuperTimer.h"
#include "framework/timers/SuperTimerComponent.h"
#include "framework/threed/BoneSetter.h"
#include "framework/twod/DecalsCanvas.h"
#include "framework/twod/MakeTilemapMask.h"
#include "framework/twod/PaintDecalComponent.h"
#include "framework/twod/SuperWater.h"
#include "framework/twod/VFXParticles.h"
#include "framework/ui/AnimatedIntCountDrawer.h"
#include "framework/ui/AutoScroll.h"
#include "framework/ui/ChangeIntValueInText.h"
#include "framework/ui/GraphicColorSwitcher.h"
#include "framework/ui/MenuBase2.h"
#include "framework/ui/MenuFinder.h"
#include "framework/ui/SelectThisOnEnable.h"
#include "framework/ui/SetImageColor.h"
#include "framework/ui/SliderValueToText.h"
#include "framework/ui/TextLocalizatorTMP.h"
#include "framework/ui/TextLocalizatorUGUI.h"
#include "framework/ui/TextTyper.h"
#include "framework/ui/Tooltip.h"
#include "framework/ui/TooltipTrigger.h"
#include "framework/ui/VersionLabel.h"
#include "framework/utilities/FramerateFreezer.h"
#include "framework/utilities/LoadScene.h"
#include "framework/utilities/OnSceneLoaded.h"
#include "framework/utilities/OpenURL.h"
#include "framework/utilities/SystemDependentObjectActivator.h"

namespace Varrow {

// Each call hands the registry one type, enum or hook, and a forgotten line still compiles. The
// loss shows at run time: SaveFile::SavedFields and SaveFile::ReadSavedFields throw
// std::logic_error for an object whose Type() is null, so a type that is saved has to be
// registered before its first save or load. Singleton and SceneLinkedSMB are templates to derive
// from and have no line here.
void Register(Engine::Registry& registry) {
    using Engine::StartupPhase;

    // framework/
    registry.Enum<Localization::Languages>();
    registry.Type<Localization>();
    registry.Enum<InputType>();
    // Stands above the hook that names this type, an order MenuBase2 and
    // SystemDependentObjectActivator also follow. That hook wraps Instance() in a lambda that
    // returns nothing, while the other two pass a function's address.
    registry.Type<ApplicationSettingsBase>();
    registry.Enum<RandomValueSelectionMode>();
    // Reports a missing or duplicated settings asset as soon as the code runs.
    registry.Hook<ApplicationSettingsBase>(StartupPhase::CodeLoaded, "Instance", [] { ApplicationSettingsBase::Instance(); });

    registry.Enum<AutoUpdateOption>();
    registry.Type<ChangeRendererSorting>();

    // audio/
    registry.Type<Audio::PlayAudioIfNot>();
    registry.Type<Audio::RandomAudioPlayer>();

    // pools/
    registry.Type<PoolableObject<>>();
    // inputs/ (the device-level handlers and their groups are deprecated)
    registry.Type<Inputs::ActionMapHandlerBase>();
    registry.Type<Inputs::AssetActionMapHandler>();
    registry.Type<Inputs::CustomActionMapHandler>();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // These lines sit between the push and the pop because naming a deprecated type raises
    // -Wdeprecated-declarations. A deprecated handler registered outside the pair would warn
    // again, and a current one placed inside would hide its own later deprecation.
    registry.Type<Inputs::InputHandlersGroup>();
    registry.Type<Inputs::InputHandlerBase>();
    registry.Type<Inputs::InputKeyHandler>();
    registry.Type<Inputs::InputButtonHandler>();
    registry.Type<Inputs::InputAxisHandler>();
    registry.Type<Inputs::AnyInputKeyHandler>();
    registry.Type<Inputs::InputMobileHandler>();
    registry.Type<Inputs::ControllerWatcher>();
#pragma GCC diagnostic pop

    // rules/
    registry.Enum<ComparisonRuleBase::ComparisonCondition>();
    // The rules group registers enums only. Three of the four are nested in a class, and
    // ComparisonRuleBase and ComponentSearchRule themselves get no Type line in this function.
    registry.Enum<ComponentSearchRule::SearchType>();
    registry.Enum<ComponentSearchRule::SearchCondition>();
    registry.Enum<PropertyEffectTypes>();

    // timers/
    registry.Enum<SuperTimer::TimerStatus>();
    registry.Type<SuperTimer>();
    registry.Type<SuperTimerComponent>();

    // twod/
    registry.Type<TwoD::SuperWater>();
    registry.Type<TwoD::DecalsCanvas>();
    registry.Type<TwoD::PaintDecalComponent>();
    registry.Type<TwoD::VFXParticles>();
    registry.Type<TwoD::MakeTilemapMask>();

    // threed/
    registry.Type<ThreeD::BoneSetter>();

    // ui/
    registry.Enum<UI::MenuBase2::MenuStates>();
    registry.Enum<UI::MenuBase2::CloseAction>();
    registry.Type<UI::MenuBase2>();
    // Has to stay above the hook that ends this function: both run in BeforeFirstScene, so the
    // phase does not separate them and the order of the lines decides. Both are also named
    // OnBeforeSceneLoad; only the type argument differs.
    registry.Hook<UI::MenuBase2>(StartupPhase::BeforeFirstScene, "OnBeforeSceneLoad", &UI::MenuBase2::OnBeforeSceneLoad);
    registry.Type<UI::SelectThisOnEnable>();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Needs a push and pop of its own, since the pair around the input handlers has already
    // restored the warning settings. Closing it at once keeps deprecation warnings active for the
    // remaining ui/ lines.
    registry.Type<UI::MenuFinder>();
#pragma GCC diagnostic pop
    // The text components come in pairs, one type ending in TMP and one in UGUI, and each half
    // needs its own line. A pair may share one header, as VersionLabel.h shows, so an include does
    // not tell that both halves are registered.
    registry.Type<UI::TextLocalizatorTMP>();
    registry.Type<UI::TextLocalizatorUGUI>();
    registry.Type<UI::VersionLabelTMP>();
    registry.Type<UI::VersionLabelUGUI>();
    registry.Type<UI::SliderValueToTextTMP>();
    registry.Type<UI::SliderValueToTextUGUI>();
    registry.Type<UI::TextTyperTMP>();
    registry.Type<UI::TextTyperUGUI>();
    registry.Type<UI::AnimatedIntCountDrawer>();
    registry.Type<UI::ChangeIntValueInText>();
    registry.Type<UI::Tooltip>();
    registry.Type<UI::TooltipTrigger>();
    registry.Type<UI::AutoScroll>();
    registry.Type<UI::GraphicColorSwitcher>();
    registry.Type<UI::SetImageColor>();

    // utilities/ (after the menus: on a scene load the menus take their
    // initial state first, then objects are switched by platform)
    registry.Type<OnSceneLoaded>();
    registry.Type<LoadScene>();
    registry.Type<OpenURL>();
    registry.Type<FramerateFreezer>();
    registry.Enum<SystemDependentObjectActivator::Action>();
    registry.Type<SystemDependentObjectActivator>();
    // Moving the utilities group above ui/ would put this hook ahead of the one for MenuBase2 and
    // reverse the order described above.
    registry.Hook<SystemDependentObjectActivator>(StartupPhase::BeforeFirstScene, "OnBeforeSceneLoad",
                                                  &SystemDependentObjectActivator::OnBeforeSceneLoad);
}

}  // namespace Varrow
