#include "game/Register.h"

#include "engine/reflect/Registry.h"
#include "game/ApplicationSettings.h"
#include "game/CutterSounds.h"
#include "game/FollowCamera.h"
#include "game/GameplayManager.h"
#include "game/LevelManager.h"
#include "game/MassSpawner.h"
#include "game/PaintSplash.h"
#include "game/SliceSplashes.h"
#include "game/TrackPaint.h"
#include "game/OnGameLoading.h"
#include "game/RegisterRunner.h"
#include "game/SetupAudioMixer.h"

namespace TheGame {

void Register(Engine::Registry& registry) {
    RegisterGameplay(registry);
    RegisterApplicationSettings(registry);
    RegisterRunner(registry);
    RegisterLevels(registry);
    RegisterStartup(registry);
    RegisterSceneHelpers(registry);
    registry.Type<SetupAudioMixer>("SetupAudioMixer");
    registry.Type<CutterSounds>("CutterSounds");
    registry.Type<MassSpawner>("MassSpawner");
    registry.Type<PaintSplash>("PaintSplash");
    registry.Type<SliceSplashes>("SliceSplashes");
    registry.Type<TrackPaint>("TrackPaint");
}

}  // namespace TheGame
