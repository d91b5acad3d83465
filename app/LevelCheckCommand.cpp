/*
 * Checks the levels for a winning plan without starting the runtime it is given. It loads the
 * sounds, the assets and the first scene in that order, and needs the scene only for its Track,
 * whose x position and x scale are passed to the check.
 */
#include "app/LevelCheckCommand.h"

#include <cstdio>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/audio/AudioClipLoader.h"
#include "game/GameDataLibrary.h"
#include "game/LevelCheck.h"
#include "game/Track.h"

namespace App {

int RunLevelCheck(Engine::Runtime& runtime, const Engine::RuntimeOptions& options) {
    // The sounds first, as a started runtime loads them: the content refers to them.
    Engine::LoadAudioClips(runtime.Assets(), options.contentDir / "audio");
    Engine::ContentLoader::LoadAssets(runtime, options.contentDir);
    const auto sceneFile = options.contentDir / "scenes" / (options.firstScene + ".json");
    const auto scene = Engine::ContentLoader::ReadScene(runtime, sceneFile);
    // A bare pointer into `scene`, which therefore has to stay alive until the transform has been
    // read.
    const TheGame::Track* track = nullptr;
    // The loop does not stop at a match: if several roots hold a Track, the last of those roots
    // supplies it.
    for (Engine::SceneObject* root : scene->RootObjects())
        if (const auto tracks = root->GetComponentsInChildren<TheGame::Track>(true); !tracks.empty()) track = tracks.front();
    if (!track) throw std::runtime_error(sceneFile.string() + ": no Track in the first scene, so the lanes are unknown");
    const Engine::Transform& t = track->GetTransform();
    int unwinnable = 0;
    for (const auto& check : TheGame::CheckLevels(TheGame::GameDataLibrary::Instance(), t.Position().x, t.LocalScale().x)) {
        std::printf("%s\n", check.Line().c_str());
        if (!check.plan) ++unwinnable;
    }
    return unwinnable > 0 ? 1 : 0;
}

}  // namespace App
