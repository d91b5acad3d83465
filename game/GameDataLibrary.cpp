/*
 * Finds the level library through the shared asset lookup, which gets the _instance reference.
 */
#include "game/GameDataLibrary.h"

#include "framework/DataAssetSingleton.h"
#include "game/Exceptions.h"

namespace TheGame {

GameDataLibrary& GameDataLibrary::Instance() {
    return Varrow::FindDataAssetSingleton(_instance, Exceptions::GameDataLibraryMustBeUnique);
}

}  // namespace TheGame
