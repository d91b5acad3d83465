#pragma once
// The registration every game test world needs: the framework's and the game's types.

#include "engine/reflect/Registry.h"
#include "framework/Register.h"
#include "game/Register.h"

inline void RegisterAll(Engine::Registry& r) {
    Varrow::Register(r);
    TheGame::Register(r);
}
