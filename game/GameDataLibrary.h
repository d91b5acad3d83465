#pragma once
// GameDataLibrary: the data asset with the game's levels in play order.
// Exactly one is loaded at run time (Instance()).

#include <vector>

#include "engine/content/DataAsset.h"
#include "game/LevelInfo.h"

namespace TheGame {

class GameDataLibrary : public Engine::DataAsset {
public:
    // The single level library; raises Exceptions::GameDataLibraryMustBeUnique
    // unless exactly one is loaded.
    static GameDataLibrary& Instance();

    std::vector<LevelInfo> Levels;

    template <class B>
    static void Describe(B& t) {
        t.Field("Levels", &GameDataLibrary::Levels);
    }

private:
    static inline Engine::Ref<GameDataLibrary> _instance;
};

}  // namespace TheGame
