#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/AutoUpdateOption.h"
#include "framework/ChangeRendererSorting.h"
#include "framework/Localization.h"
#include "framework/RandomisedSet.h"
#include "framework/audio/PlayAudioIfNot.h"
#include "framework/audio/RandomAudioPlayer.h"
#include "framework/pools/PoolableObject.h"
#include "framework/rules/RegisterRules.h"
#include "framework/timers/SuperTimer.h"
#include "framework/twod/DecalsCanvas.h"
#include "framework/twod/PaintDecalComponent.h"
#include "framework/twod/SuperWater.h"
#include "framework/twod/VFXParticles.h"
#include "framework/ui/RegisterUI.h"
#include "framework/utilities/RegisterUtilities.h"

namespace Varrow {

void Register(Engine::Registry& registry) {
    RegisterTimers(registry);
    RegisterLocalization(registry);
    RegisterSettings(registry);
    RegisterRandomisedSet(registry);
    registry.Type<Audio::PlayAudioIfNot>("PlayAudioIfNot");
    registry.Type<Audio::RandomAudioPlayer>("RandomAudioPlayer");
    RegisterRules(registry);
    UI::RegisterUI(registry);
    registry.Type<PoolableObject<>>("PoolableObject");
    registry.Enum<AutoUpdateOption>("AutoUpdateOption", {{"InBuild", AutoUpdateOption::InBuild},
                                                         {"InEditor", AutoUpdateOption::InEditor},
                                                         {"Both", AutoUpdateOption::Both},
                                                         {"None", AutoUpdateOption::None}});
    registry.Type<ChangeRendererSorting>("ChangeRendererSorting");
    registry.Type<TwoD::SuperWater>("SuperWater");
    registry.Type<TwoD::DecalsCanvas>("DecalsCanvas");
    registry.Type<TwoD::PaintDecalComponent>("PaintDecalComponent");
    registry.Type<TwoD::VFXParticles>("VFXParticles");
    // After the menus: on a scene load the menus take their initial state
    // first, then objects are switched by platform.
    RegisterUtilities(registry);
}

}  // namespace Varrow
