// The game's registration list: every component type, data-asset type, enum
// and start-up hook of the game, one line each (the game is one folder; the
// groups follow its parts). Names come from the type (PlainTypeName), enum
// members from EnumMembers.


#include "engine/reflect/Registry.h"
#include "game/AnalyticsInitializer.h"
#include "game/ApplicationSettings.h"
#include "game/Character.h"
#include "game/CharacterInput.h"
#include "game/ControlsHint.h"
#include "game/CutterSounds.h"
#include "game/DefeatPieces.h"
#include "game/FinishTrigger.h"
#include "game/FollowCamera.h"
#include "game/GameDataLibrary.h"
#include "game/GameplayManager.h"
#include "game/InputTypeFromDevice.h"
#include "game/LevelInfo.h"
#include "game/LevelManager.h"
#include "game/LevelNumberCountUp.h"
#include "game/LevelRewards.h"
#include "game/LevelTrack.h"
#include "game/MassSpawner.h"
#include "game/Obstacle.h"
#include "game/OnGameLoading.h"
#include "game/PaintSplash.h"
#include "game/PaintSprayer.h"
#include "game/PauseMenuController.h"
#include "game/PersistentDataStorage.h"
#include "game/PreFinishTrigger.h"
#include "game/RunProgress.h"
#include "game/Register.h"
#include "game/SceneReloader.h"
#include "game/ScreenFade.h"
#include "game/SetupAudioMixer.h"
#include "game/SetupPostProcessing.h"
#include "game/SliceFeedback.h"
#include "game/SliceSplashes.h"
#include "game/Track.h"
#include "game/TrackPaint.h"
#include "game/ui/FpsLabel.h"
#include "game/ui/LanguageDropdown.h"
#include "game/ui/ResolutionDropdown.h"
#include "game/ui/SettingsSlider.h"
#include "game/ui/SettingsToggle.h"

namespace TheGame {

void Register(Engine::Registry& registry) {
    using Engine::StartupPhase;

    // gameplay
    registry.Enum<GameplayManager::GameplayStatus>();
    registry.Type<GameplayManager>();
    registry.Type<ApplicationSettings>();

    // the runner
    registry.Type<CharacterInput>();
    registry.Type<Character>();
    registry.Type<Track>();
    registry.Type<LevelTrack>();
    registry.Type<Obstacle>();
    registry.Type<PreFinishTrigger>();
    registry.Type<FinishTrigger>();

    // keyboard and controller play: the pause menu, the start hints, the input type
    registry.Type<PauseMenuController>();
    registry.Type<ControlsHint>();
    registry.Type<InputTypeFromDevice>();

    // levels and progress; the hooks report a missing or duplicated asset as soon as the code runs
    registry.Type<LevelInfo>();
    registry.Type<GameDataLibrary>();
    registry.Type<PersistentDataStorage>();
    registry.Type<LevelManager>();
    registry.Type<LevelNumberCountUp>();
    registry.Type<LevelRewards>();
    registry.Type<DefeatPieces>();
    registry.Type<RunProgress>();
    registry.Type<ScreenFade>();
    registry.Hook<GameDataLibrary>(StartupPhase::CodeLoaded, "Instance", [] { GameDataLibrary::Instance(); });
    registry.Hook<PersistentDataStorage>(StartupPhase::CodeLoaded, "Instance", [] { PersistentDataStorage::Instance(); });
    registry.Hook<LevelManager>(StartupPhase::BeforeFirstScene, "PrepareStartLevel", &LevelManager::PrepareStartLevel);

    // start-up
    registry.Hook<OnGameLoading>(StartupPhase::BeforeSplash, "OnGameLoaded", &OnGameLoading::OnGameLoaded);
    registry.Type<AnalyticsInitializer>();

    // sound
    registry.Type<SetupAudioMixer>();
    registry.Type<CutterSounds>();

    // paint splashes
    registry.Type<MassSpawner>();
    registry.Type<PaintSplash>();
    registry.Type<SliceSplashes>();
    registry.Type<SliceFeedback>();
    registry.Type<TrackPaint>();
    registry.Type<PaintSprayer>();
    // post-processing and the settings screen
    registry.Type<SetupPostProcessing>();
    registry.Enum<UI::SettingsSlider::SliderTargetOption>();
    registry.Type<UI::SettingsSlider>();
    registry.Enum<UI::SettingsToggle::ToggleTargetOption>();
    registry.Type<UI::SettingsToggle>();
    registry.Type<UI::LanguageDropdownItem>();
    registry.Type<UI::LanguageDropdown>();
    registry.Type<UI::ResolutionDropdownItem>();
    registry.Type<UI::ResolutionDropdown>();
    registry.Type<UI::FpsLabel>();

    // scene helpers
    registry.Type<FollowCamera>();
    registry.Type<SceneReloader>();
}

}  // namespace TheGame
