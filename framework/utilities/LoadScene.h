#pragma once
// LoadScene: loads another scene of the content folder when an event calls
// Load(), replacing the loaded scenes (Single) or beside them (Additive).
// The load happens between frames. Without a scene it does nothing.

#include "engine/content/SceneReference.h"
#include "engine/scene/Component.h"

namespace Varrow {

class LoadScene : public Engine::Component {
public:
    Engine::SceneReference SceneToLoad;
    Engine::LoadSceneMode LoadingMode = Engine::LoadSceneMode::Single;

    void Load();

    template <class B>
    static void Describe(B& t) {
        t.Field("SceneToLoad", &LoadScene::SceneToLoad);
        t.Field("LoadingMode", &LoadScene::LoadingMode);
        t.Method("Load", &LoadScene::Load);
    }
};

}  // namespace Varrow
