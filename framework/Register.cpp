#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/RandomisedSet.h"
#include "framework/audio/PlayAudioIfNot.h"
#include "framework/audio/RandomAudioPlayer.h"
#include "framework/inputs/RegisterInputs.h"
#include "framework/rules/RegisterRules.h"
#include "framework/timers/SuperTimer.h"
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
    Inputs::RegisterInputs(registry);
    RegisterRules(registry);
    UI::RegisterUI(registry);
    // After the menus: on a scene load the menus take their initial state
    // first, then objects are switched by platform.
    RegisterUtilities(registry);
}

}  // namespace Varrow
