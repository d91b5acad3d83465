#pragma once
// SceneReloader: lets scene wiring reload the active scene (a result menu's
// button: "try again", or "next level" after LevelComplete). The load happens
// between frames, as every scene load does.

#include "engine/scene/Component.h"

namespace TheGame {

class SceneReloader : public Engine::Component {
public:
    void ReloadScene();

    template <class B>
    static void Describe(B& t) {
        t.Method("ReloadScene", &SceneReloader::ReloadScene);
    }
};

}  // namespace TheGame
